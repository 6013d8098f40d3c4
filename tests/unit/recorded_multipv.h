// Stockfish 15.1 with "setoption name MultiPV value 3", "go movetime 9000" on
// r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4, its
// info lines with a "multipv" key and its "bestmove", as it printed them on a
// busy 2-core machine. From depth 17 on PV 1 runs a depth ahead of PVs 2 and 3.
#pragma once

// The raw literal starts with a newline and ends with one after the bestmove line. Info lines come
// in groups of three, multipv 1, 2 and 3, and the lines of a group share nodes, nps, hashfull and
// time. Depth can drop inside a group: at time 3111, PVs 1 and 2 report depth 17, while PV 3 still
// reports depth 16 with the score and PV it had at time 2381. Up to time 6704, PV 1 starts with
// f3g5. From time 7270 it starts with d2d3 at cp 19, and f3g5 falls to PV 2 at cp 15. The bestmove
// and its ponder move are the first two moves of the last PV 1.
inline constexpr const char* kRecordedMultiPv = R"(
info depth 1 seldepth 1 multipv 1 score cp 22 nodes 106 nps 53000 hashfull 0 tbhits 0 time 2 pv e1g1
info depth 1 seldepth 1 multipv 2 score cp 14 nodes 106 nps 53000 hashfull 0 tbhits 0 time 2 pv f3g5
info depth 1 seldepth 1 multipv 3 score cp 11 nodes 106 nps 53000 hashfull 0 tbhits 0 time 2 pv b1c3
info depth 2 seldepth 2 multipv 1 score cp 54 nodes 224 nps 112000 hashfull 0 tbhits 0 time 2 pv f3g5
info depth 2 seldepth 2 multipv 2 score cp 34 nodes 224 nps 112000 hashfull 0 tbhits 0 time 2 pv b1c3
info depth 2 seldepth 2 multipv 3 score cp 30 nodes 224 nps 112000 hashfull 0 tbhits 0 time 2 pv e1g1 f6e4
info depth 3 seldepth 2 multipv 1 score cp 54 nodes 403 nps 201500 hashfull 0 tbhits 0 time 2 pv f3g5
info depth 3 seldepth 3 multipv 2 score cp -9 nodes 403 nps 201500 hashfull 0 tbhits 0 time 2 pv d2d3 f8b4 c1d2 b4d2 d1d2
info depth 3 seldepth 3 multipv 3 score cp -28 nodes 403 nps 201500 hashfull 0 tbhits 0 time 2 pv d2d4 e5d4
info depth 4 seldepth 2 multipv 1 score cp 54 nodes 571 nps 285500 hashfull 0 tbhits 0 time 2 pv f3g5
info depth 4 seldepth 4 multipv 2 score cp 8 nodes 571 nps 285500 hashfull 0 tbhits 0 time 2 pv d2d3 f8b4 b1d2
info depth 4 seldepth 3 multipv 3 score cp -28 nodes 571 nps 285500 hashfull 0 tbhits 0 time 2 pv d2d4 e5d4
info depth 5 seldepth 2 multipv 1 score cp 63 nodes 961 nps 320333 hashfull 0 tbhits 0 time 3 pv f3g5
info depth 5 seldepth 5 multipv 2 score cp 43 nodes 961 nps 320333 hashfull 0 tbhits 0 time 3 pv d2d3 d7d5 e4d5 f6d5
info depth 5 seldepth 3 multipv 3 score cp -28 nodes 961 nps 320333 hashfull 0 tbhits 0 time 3 pv d2d4 e5d4
info depth 6 seldepth 3 multipv 1 score cp 26 nodes 2573 nps 643250 hashfull 0 tbhits 0 time 4 pv f3g5 d7d5 e4d5
info depth 6 seldepth 5 multipv 2 score cp -9 nodes 2573 nps 643250 hashfull 0 tbhits 0 time 4 pv d2d3 d7d5 e4d5 f6d5
info depth 6 seldepth 7 multipv 3 score cp -36 nodes 2573 nps 643250 hashfull 0 tbhits 0 time 4 pv e1g1 f6e4 d2d4 e5d4 f3d4 d7d5 c4b5
info depth 7 seldepth 5 multipv 1 score cp 57 nodes 3855 nps 642500 hashfull 1 tbhits 0 time 6 pv f3g5 d7d5 e4d5
info depth 7 seldepth 6 multipv 2 score cp -6 nodes 3855 nps 642500 hashfull 1 tbhits 0 time 6 pv d2d3 f8c5 h2h3
info depth 7 seldepth 8 multipv 3 score cp -22 nodes 3855 nps 642500 hashfull 1 tbhits 0 time 6 pv e1g1 f6e4 c4d5 e4c5
info depth 8 seldepth 5 multipv 1 score cp 57 nodes 6240 nps 445714 hashfull 1 tbhits 0 time 14 pv f3g5 d7d5 e4d5 f6d5
info depth 8 seldepth 6 multipv 2 score cp 36 nodes 6240 nps 445714 hashfull 1 tbhits 0 time 14 pv d2d3 f8e7 e1g1 e8g8 c2c3
info depth 8 seldepth 8 multipv 3 score cp -3 nodes 6240 nps 445714 hashfull 1 tbhits 0 time 14 pv d2d4 e5d4 e1g1 f6e4 f3d4 d7d5 c4b5
info depth 9 seldepth 7 multipv 1 score cp 45 nodes 18360 nps 322105 hashfull 6 tbhits 0 time 57 pv f3g5 d7d5 e4d5 c6a5 c4b5 c8d7 b5d7 d8d7
info depth 9 seldepth 11 multipv 2 score cp 31 nodes 18360 nps 322105 hashfull 6 tbhits 0 time 57 pv d2d3 d7d5 e4d5 f6d5 e1g1 d5b6 c4b5 f7f6 b5c6 b7c6
info depth 9 seldepth 11 multipv 3 score cp 17 nodes 18360 nps 322105 hashfull 6 tbhits 0 time 57 pv d2d4 e5d4 e4e5 f6g4 c1f4
info depth 10 seldepth 11 multipv 1 score cp 39 nodes 50098 nps 333986 hashfull 19 tbhits 0 time 150 pv f3g5 d7d5 e4d5 c6a5 d2d3 h7h6 g5f3 a5c4
info depth 10 seldepth 11 multipv 2 score cp 32 nodes 50098 nps 333986 hashfull 19 tbhits 0 time 150 pv d2d3 f8c5 c2c3 e8g8 h2h3 h7h6
info depth 10 seldepth 12 multipv 3 score cp 11 nodes 50098 nps 333986 hashfull 19 tbhits 0 time 150 pv d1e2 f8c5 a2a4 e8g8 c2c3 a7a5 d2d3 d7d6 h2h3
info depth 11 seldepth 14 multipv 1 score cp 41 nodes 125298 nps 340483 hashfull 48 tbhits 0 time 368 pv f3g5 d7d5 e4d5 c6a5 c4b5 c8d7 d1e2 f8e7 g5f3 f6d5 b5d7 d8d7 f3e5 d7e6
info depth 11 seldepth 17 multipv 2 score cp 24 nodes 125298 nps 340483 hashfull 48 tbhits 0 time 368 pv d2d3 f8c5 c2c3 a7a6 e1g1 d7d6 d3d4 c5a7 d4e5 c6e5 f3e5
info depth 11 seldepth 15 multipv 3 score cp 4 nodes 125298 nps 340483 hashfull 48 tbhits 0 time 368 pv b1c3 f8c5 h2h3 e8g8 a2a3 d7d6 b2b4 c5b6
info depth 12 seldepth 18 multipv 1 score cp 33 nodes 167486 nps 346045 hashfull 60 tbhits 0 time 484 pv f3g5 d7d5 e4d5 c6a5 c4b5 c8d7 d1e2 f8e7 g5f3 f6d5 b5d7 d8d7 f3e5 d7e6 e5f3 e6e2 e1e2
info depth 12 seldepth 14 multipv 2 score cp 16 nodes 167486 nps 346045 hashfull 60 tbhits 0 time 484 pv d2d3 f8c5 c2c3 e8g8 b2b4 c5b6 a2a4 a7a6 e1g1 h7h6 h2h3 b6a7
info depth 12 seldepth 14 multipv 3 score cp 9 nodes 167486 nps 346045 hashfull 60 tbhits 0 time 484 pv d2d4 e5d4 e4e5 f6e4 c4d5 e4c5 f3d4 c5e6 d5e6 d7e6
info depth 13 seldepth 19 multipv 1 score cp 34 nodes 240476 nps 343047 hashfull 89 tbhits 0 time 701 pv f3g5 d7d5 e4d5 c6a5 c4b5 c8d7 d1e2 f8e7 g5f3 e8g8 b5d7 d8d7 f3e5 d7d5 e5f3
info depth 13 seldepth 17 multipv 2 score cp 15 nodes 240476 nps 343047 hashfull 89 tbhits 0 time 701 pv d2d3 f8c5 c2c3 e8g8 b2b4 c5b6 a2a4 a7a6 h2h3 h7h6 b1a3
info depth 13 seldepth 17 multipv 3 score cp 3 nodes 240476 nps 343047 hashfull 89 tbhits 0 time 701 pv b1c3 f6e4 c3e4 d7d5 c4d3 d5e4 d3e4 f8d6 e1g1 e8g8 d2d3 h7h6 f1e1 f8e8 c2c3 a7a5
info depth 14 seldepth 22 multipv 1 score cp 16 nodes 415081 nps 311622 hashfull 153 tbhits 0 time 1332 pv f3g5 d7d5 e4d5 c6a5 c4b5 c8d7 d1e2 f8e7 g5f3 f6d5 b5d7 d8d7 f3e5 d7e6 e5f3 e6e2 e1e2 e8g8
info depth 14 seldepth 19 multipv 2 score cp 15 nodes 415081 nps 311622 hashfull 153 tbhits 0 time 1332 pv d2d3 f8c5 b1c3 h7h6 a2a3 a7a5 e1g1 d7d6 h2h3 c8e6 c4e6 f7e6
info depth 14 seldepth 23 multipv 3 score cp 10 nodes 415081 nps 311622 hashfull 153 tbhits 0 time 1332 pv d2d4 e5d4 e4e5 d7d5 c4b5 f6e4 f3d4 c8d7 b5c6 b7c6 e1g1 f8c5 c1e3 d8e7 f2f3 e4g5 f3f4 g5e4
info depth 15 seldepth 24 multipv 1 score cp 19 nodes 564931 nps 319531 hashfull 210 tbhits 0 time 1768 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5d3 f6d5 g5f3 d5f4 e1g1 f8d6 f1e1 f4d3
info depth 15 seldepth 21 multipv 2 score cp 11 nodes 564931 nps 319531 hashfull 210 tbhits 0 time 1768 pv d2d3 f8c5 b1c3 e8g8 c1g5 h7h6 g5h4 c5e7 h4g3 d7d6 a2a3 c8g4 h2h3 g4f3 d1f3
info depth 15 seldepth 22 multipv 3 score cp 11 nodes 564931 nps 319531 hashfull 210 tbhits 0 time 1768 pv d2d4 e5d4 e4e5 d7d5 c4b5 f6e4 f3d4 c8d7 b5c6 b7c6 e1g1 f8c5 c1e3 e8g8 b1d2 c5b6 d2e4 d5e4
info depth 16 seldepth 25 multipv 1 score cp 20 nodes 788140 nps 331012 hashfull 285 tbhits 0 time 2381 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5d3 f6d5 g5f3 f8d6 e1g1 d5f4 f1e1 f4d3 c2d3 e8g8 f3e5
info depth 16 seldepth 18 multipv 2 score cp 19 nodes 788140 nps 331012 hashfull 285 tbhits 0 time 2381 pv d2d3 f8c5 b1c3 e8g8 e1g1 h7h6 h2h3 a7a6 a2a3 d7d6 c1e3 c5e3 f2e3 c8e6 c4e6 f7e6 d1e1
info depth 16 seldepth 26 multipv 3 score cp 0 nodes 788140 nps 331012 hashfull 285 tbhits 0 time 2381 pv d2d4 e5d4 e4e5 f6e4 e1g1 f8e7 f1e1 d7d5 e5d6 e4d6 c4d5 e8g8 d5c6 b7c6 f3d4 e7f6 b1c3 d8d7 d4b3 d7f5 b3d4
info depth 17 seldepth 22 multipv 1 score cp 27 nodes 996959 nps 320462 hashfull 358 tbhits 0 time 3111 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5d3 f6d5 g5f3 d5b4 e1g1 f8d6 d1e2 b4d3 e2d3
info depth 17 seldepth 23 multipv 2 score cp 20 nodes 996959 nps 320462 hashfull 358 tbhits 0 time 3111 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 c1e3 d7d6 e3c5 d6c5 d5e3 e8g8 e1g1 d8d6 c4b3 f8d8 h2h3 c8e6 b3e6 d6e6
info depth 16 seldepth 26 multipv 3 score cp 0 nodes 996959 nps 320462 hashfull 358 tbhits 0 time 3111 pv d2d4 e5d4 e4e5 f6e4 e1g1 f8e7 f1e1 d7d5 e5d6 e4d6 c4d5 e8g8 d5c6 b7c6 f3d4 e7f6 b1c3 d8d7 d4b3 d7f5 b3d4
info depth 17 seldepth 22 multipv 1 score cp 27 nodes 1031925 nps 320672 hashfull 367 tbhits 0 time 3218 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5d3 f6d5 g5f3 d5b4 e1g1 f8d6 d1e2 b4d3 e2d3
info depth 17 seldepth 23 multipv 2 score cp 20 nodes 1031925 nps 320672 hashfull 367 tbhits 0 time 3218 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 c1e3 d7d6 e3c5 d6c5 d5e3 e8g8 e1g1 d8d6 c4b3 f8d8 h2h3 c8e6 b3e6 d6e6
info depth 17 seldepth 22 multipv 3 score cp 12 nodes 1031925 nps 320672 hashfull 367 tbhits 0 time 3218 pv d2d4 e5d4 e4e5 f6e4 e1g1 d7d5 e5d6 e4d6 c4d5 d6f5 f1e1 f8e7 d5c6 b7c6 g2g4 f5d6 f3d4 d8d7 c1g5 f7f6 g5f4
info depth 18 seldepth 30 multipv 1 score cp 23 nodes 1184511 nps 328665 hashfull 410 tbhits 0 time 3604 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5e2 h7h6 g5h3 f8c5 d2d3 e8g8 e1g1 c8h3 g2h3 f6d5 e2f3 g8h7 b1c3 f7f5 f3g2
info depth 17 seldepth 23 multipv 2 score cp 20 nodes 1184511 nps 328665 hashfull 410 tbhits 0 time 3604 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 c1e3 d7d6 e3c5 d6c5 d5e3 e8g8 e1g1 d8d6 c4b3 f8d8 h2h3 c8e6 b3e6 d6e6
info depth 17 seldepth 22 multipv 3 score cp 12 nodes 1184511 nps 328665 hashfull 410 tbhits 0 time 3604 pv d2d4 e5d4 e4e5 f6e4 e1g1 d7d5 e5d6 e4d6 c4d5 d6f5 f1e1 f8e7 d5c6 b7c6 g2g4 f5d6 f3d4 d8d7 c1g5 f7f6 g5f4
info depth 18 seldepth 30 multipv 1 score cp 23 nodes 1313023 nps 345078 hashfull 453 tbhits 0 time 3805 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5e2 h7h6 g5h3 f8c5 d2d3 e8g8 e1g1 c8h3 g2h3 f6d5 e2f3 g8h7 b1c3 f7f5 f3g2
info depth 18 seldepth 25 multipv 2 score cp 12 nodes 1313023 nps 345078 hashfull 453 tbhits 0 time 3805 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 e1g1 d7d6 c1e3 c5e3 d5f6 d8f6 f2e3 f6e7 d1e1 c8e6 f3h4 e6c4 h4f5
info depth 17 seldepth 22 multipv 3 score cp 12 nodes 1313023 nps 345078 hashfull 453 tbhits 0 time 3805 pv d2d4 e5d4 e4e5 f6e4 e1g1 d7d5 e5d6 e4d6 c4d5 d6f5 f1e1 f8e7 d5c6 b7c6 g2g4 f5d6 f3d4 d8d7 c1g5 f7f6 g5f4
info depth 18 seldepth 30 multipv 1 score cp 23 nodes 1364327 nps 350907 hashfull 464 tbhits 0 time 3888 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5e2 h7h6 g5h3 f8c5 d2d3 e8g8 e1g1 c8h3 g2h3 f6d5 e2f3 g8h7 b1c3 f7f5 f3g2
info depth 18 seldepth 25 multipv 2 score cp 12 nodes 1364327 nps 350907 hashfull 464 tbhits 0 time 3888 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 e1g1 d7d6 c1e3 c5e3 d5f6 d8f6 f2e3 f6e7 d1e1 c8e6 f3h4 e6c4 h4f5
info depth 18 seldepth 24 multipv 3 score cp 5 nodes 1364327 nps 350907 hashfull 464 tbhits 0 time 3888 pv d2d4 e5d4 e4e5 f6e4 e1g1 f8e7 c4d5 e4c5 f3d4 c6d4 d1d4 e8g8 b1c3 d7d6 e5d6 e7d6 c3b5 c5e6 d5e6 c8e6 b5d6
info depth 19 seldepth 32 multipv 1 score cp 19 nodes 1436411 nps 353795 hashfull 486 tbhits 0 time 4060 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5d3 f6d5 g5f3 d5b4 e1g1 b4d3 c2d3 f8d6 b2b3 e8g8 c1b2 f7f6 f1e1 f8e8 b1c3 c8g4 c3e4 d6f8 d1e2
info depth 18 seldepth 25 multipv 2 score cp 12 nodes 1436411 nps 353795 hashfull 486 tbhits 0 time 4060 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 e1g1 d7d6 c1e3 c5e3 d5f6 d8f6 f2e3 f6e7 d1e1 c8e6 f3h4 e6c4 h4f5
info depth 18 seldepth 24 multipv 3 score cp 5 nodes 1436411 nps 353795 hashfull 486 tbhits 0 time 4060 pv d2d4 e5d4 e4e5 f6e4 e1g1 f8e7 c4d5 e4c5 f3d4 c6d4 d1d4 e8g8 b1c3 d7d6 e5d6 e7d6 c3b5 c5e6 d5e6 c8e6 b5d6
info depth 19 seldepth 32 multipv 1 score cp 19 nodes 1611761 nps 352066 hashfull 527 tbhits 0 time 4578 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5d3 f6d5 g5f3 d5b4 e1g1 b4d3 c2d3 f8d6 b2b3 e8g8 c1b2 f7f6 f1e1 f8e8 b1c3 c8g4 c3e4 d6f8 d1e2
info depth 19 seldepth 24 multipv 2 score cp 16 nodes 1611761 nps 352066 hashfull 527 tbhits 0 time 4578 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 e1g1 d7d6 c2c3 e8g8 a2a4 c5a7 d5f6 d8f6 c1e3 c8g4 a4a5 c6e7 h2h3
info depth 18 seldepth 24 multipv 3 score cp 5 nodes 1611761 nps 352066 hashfull 527 tbhits 0 time 4578 pv d2d4 e5d4 e4e5 f6e4 e1g1 f8e7 c4d5 e4c5 f3d4 c6d4 d1d4 e8g8 b1c3 d7d6 e5d6 e7d6 c3b5 c5e6 d5e6 c8e6 b5d6
info depth 19 seldepth 32 multipv 1 score cp 19 nodes 1692297 nps 350589 hashfull 551 tbhits 0 time 4827 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5d3 f6d5 g5f3 d5b4 e1g1 b4d3 c2d3 f8d6 b2b3 e8g8 c1b2 f7f6 f1e1 f8e8 b1c3 c8g4 c3e4 d6f8 d1e2
info depth 19 seldepth 24 multipv 2 score cp 16 nodes 1692297 nps 350589 hashfull 551 tbhits 0 time 4827 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 e1g1 d7d6 c2c3 e8g8 a2a4 c5a7 d5f6 d8f6 c1e3 c8g4 a4a5 c6e7 h2h3
info depth 19 seldepth 27 multipv 3 score cp 10 nodes 1692297 nps 350589 hashfull 551 tbhits 0 time 4827 pv d2d4 e5d4 e4e5 f6e4 e1g1 f8e7 c4d5 e4c5 f3d4 c6d4 d1d4 e8g8 f1d1 d7d6 d5f3 c8f5 b1a3 a7a5 d4f4 f5g6 c1e3
info depth 20 seldepth 31 multipv 1 score cp 20 nodes 1805699 nps 349264 hashfull 585 tbhits 0 time 5170 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5e2 h7h6 g5h3 f8c5 d2d3 e8g8 e1g1 c8h3 g2h3 a5b7 e2f3 b7d6 f3c6 a8c8 c6g2 d6f5
info depth 19 seldepth 24 multipv 2 score cp 16 nodes 1805699 nps 349264 hashfull 585 tbhits 0 time 5170 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 e1g1 d7d6 c2c3 e8g8 a2a4 c5a7 d5f6 d8f6 c1e3 c8g4 a4a5 c6e7 h2h3
info depth 19 seldepth 27 multipv 3 score cp 10 nodes 1805699 nps 349264 hashfull 585 tbhits 0 time 5170 pv d2d4 e5d4 e4e5 f6e4 e1g1 f8e7 c4d5 e4c5 f3d4 c6d4 d1d4 e8g8 f1d1 d7d6 d5f3 c8f5 b1a3 a7a5 d4f4 f5g6 c1e3
info depth 20 seldepth 31 multipv 1 score cp 20 nodes 1961764 nps 347892 hashfull 623 tbhits 0 time 5639 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5e2 h7h6 g5h3 f8c5 d2d3 e8g8 e1g1 c8h3 g2h3 a5b7 e2f3 b7d6 f3c6 a8c8 c6g2 d6f5
info depth 20 seldepth 22 multipv 2 score cp 13 nodes 1961764 nps 347892 hashfull 623 tbhits 0 time 5639 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 e1g1 d7d6 c2c3 e8g8 a2a4 f6d5 c4d5 d8f6 c1e3 c5e3 f2e3 c6e7 d5a2
info depth 19 seldepth 27 multipv 3 score cp 10 nodes 1961764 nps 347892 hashfull 623 tbhits 0 time 5639 pv d2d4 e5d4 e4e5 f6e4 e1g1 f8e7 c4d5 e4c5 f3d4 c6d4 d1d4 e8g8 f1d1 d7d6 d5f3 c8f5 b1a3 a7a5 d4f4 f5g6 c1e3
info depth 20 seldepth 31 multipv 1 score cp 20 nodes 2151745 nps 349252 hashfull 669 tbhits 0 time 6161 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5e2 h7h6 g5h3 f8c5 d2d3 e8g8 e1g1 c8h3 g2h3 a5b7 e2f3 b7d6 f3c6 a8c8 c6g2 d6f5
info depth 20 seldepth 22 multipv 2 score cp 13 nodes 2151745 nps 349252 hashfull 669 tbhits 0 time 6161 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 e1g1 d7d6 c2c3 e8g8 a2a4 f6d5 c4d5 d8f6 c1e3 c5e3 f2e3 c6e7 d5a2
info depth 20 seldepth 28 multipv 3 score cp 8 nodes 2151745 nps 349252 hashfull 669 tbhits 0 time 6161 pv d2d4 e5d4 e4e5 d7d5 c4b5 f6e4 f3d4 c8d7 b5c6 b7c6 e1g1 f8c5 f2f3 e4g5 f3f4 g5e4 c1e3 c5b6 b1d2 c6c5 d4b3 e4d2 b3d2 d5d4 e3f2 e8g8
info depth 21 seldepth 32 multipv 1 score cp 15 nodes 2315716 nps 345423 hashfull 700 tbhits 0 time 6704 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5d3 f6d5 g5f3 f8d6 b1c3 e8g8 d3e2 f7f5 d2d3 d5c3 b2c3 d8c7 e1g1 e5e4 d3e4 f5e4 f3g5 d6h2 g1h1
info depth 20 seldepth 22 multipv 2 score cp 13 nodes 2315716 nps 345423 hashfull 700 tbhits 0 time 6704 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 e1g1 d7d6 c2c3 e8g8 a2a4 f6d5 c4d5 d8f6 c1e3 c5e3 f2e3 c6e7 d5a2
info depth 20 seldepth 28 multipv 3 score cp 8 nodes 2315716 nps 345423 hashfull 700 tbhits 0 time 6704 pv d2d4 e5d4 e4e5 d7d5 c4b5 f6e4 f3d4 c8d7 b5c6 b7c6 e1g1 f8c5 f2f3 e4g5 f3f4 g5e4 c1e3 c5b6 b1d2 c6c5 d4b3 e4d2 b3d2 d5d4 e3f2 e8g8
info depth 21 seldepth 25 multipv 1 score cp 19 nodes 2500358 nps 343928 hashfull 737 tbhits 0 time 7270 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 e1g1 d7d6 c2c3 e8g8 d5f6 d8f6 a2a4 c5a7 c1e3 a8b8 h2h3 a7e3 f2e3 f6g6 f3h4
info depth 21 seldepth 32 multipv 2 score cp 15 nodes 2500358 nps 343928 hashfull 737 tbhits 0 time 7270 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5d3 f6d5 g5f3 f8d6 b1c3 e8g8 d3e2 f7f5 d2d3 d5c3 b2c3 d8c7 e1g1 e5e4 d3e4 f5e4 f3g5 d6h2 g1h1
info depth 20 seldepth 28 multipv 3 score cp 8 nodes 2500358 nps 343928 hashfull 737 tbhits 0 time 7270 pv d2d4 e5d4 e4e5 d7d5 c4b5 f6e4 f3d4 c8d7 b5c6 b7c6 e1g1 f8c5 f2f3 e4g5 f3f4 g5e4 c1e3 c5b6 b1d2 c6c5 d4b3 e4d2 b3d2 d5d4 e3f2 e8g8
info depth 21 seldepth 25 multipv 1 score cp 19 nodes 2862618 nps 343486 hashfull 809 tbhits 0 time 8334 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 e1g1 d7d6 c2c3 e8g8 d5f6 d8f6 a2a4 c5a7 c1e3 a8b8 h2h3 a7e3 f2e3 f6g6 f3h4
info depth 21 seldepth 32 multipv 2 score cp 15 nodes 2862618 nps 343486 hashfull 809 tbhits 0 time 8334 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5d3 f6d5 g5f3 f8d6 b1c3 e8g8 d3e2 f7f5 d2d3 d5c3 b2c3 d8c7 e1g1 e5e4 d3e4 f5e4 f3g5 d6h2 g1h1
info depth 21 seldepth 32 multipv 3 score cp 12 nodes 2862618 nps 343486 hashfull 809 tbhits 0 time 8334 pv d2d4 e5d4 e4e5 f6e4 d1e2 e4c5 c2c3 d4d3 e2e3 c5e6 e1g1 d7d5 c4d3 f8c5 e3d2 a7a5 d3c2 d5d4
info depth 22 seldepth 25 multipv 1 score cp 19 nodes 3027580 nps 336136 hashfull 831 tbhits 0 time 9007 pv d2d3 f8c5 b1c3 a7a6 c3d5 h7h6 e1g1 d7d6 c2c3 e8g8 d5f6 d8f6 a2a4 c5a7 c1e3 a8b8 h2h3 a7e3 f2e3 f6g6 f3h4
info depth 22 seldepth 32 multipv 2 score cp 15 nodes 3027580 nps 336136 hashfull 831 tbhits 0 time 9007 pv f3g5 d7d5 e4d5 c6a5 c4b5 c7c6 d5c6 b7c6 b5d3 f6d5 g5f3 f8d6 b1c3 e8g8 d3e2 f7f5 d2d3 d5c3 b2c3 d8c7 e1g1 e5e4 d3e4 f5e4 f3g5 d6h2 g1h1
info depth 22 seldepth 32 multipv 3 score cp 12 nodes 3027580 nps 336136 hashfull 831 tbhits 0 time 9007 pv d2d4 e5d4 e4e5 f6e4 d1e2 e4c5 c2c3 d4d3 e2e3 c5e6 e1g1 d7d5 c4d3 f8c5 e3d2 a7a5 d3c2 d5d4
bestmove d2d3 ponder f8c5
)";
