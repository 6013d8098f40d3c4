#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fake_engine {

enum class Op {
  Expect,
  ExpectPrefix,
  SkipUntil,
  SkipUntilPrefix,
  Send,
  SendCrlf,
  SendRaw,
  SendLong,
  SendRepeat,
  Stderr,
  Sleep,
  Exit,
  CloseStdout,
  CloseStdin,
  PidFile,
  IgnoreSigterm,
  Hang,
  ExpectArguments,
  WaitFile,
};

struct Directive {
  Op op;
  std::string text; // line to match or bytes to write (escapes already decoded)
  long number = 0;  // sleep milliseconds, exit status, send-long length or send-repeat count
};

struct Script {
  std::vector<Directive> directives;
  std::string error; // non-empty when a line could not be understood
};

// One directive per line: a keyword, one blank, then the argument verbatim
// (trailing blanks included). Empty lines and lines starting with '#' are skipped.
//   expect TEXT             next input line must equal TEXT ("\r" counts as text)
//   expect-prefix TEXT      next input line must begin with TEXT
//   skip-until TEXT         read lines until one equals TEXT
//   skip-until-prefix TEXT  read lines until one begins with TEXT
//   send TEXT / send-crlf TEXT   write TEXT + "\n" / TEXT + "\r\n"
//   send-raw TEXT           write TEXT with \n \r \t \\ decoded, nothing appended
//   send-long N PREFIX      write PREFIX padded with 'x' to N bytes, then "\n"
//   send-repeat N TEXT      write TEXT + "\n" N times, many lines to a write
//   stderr TEXT             write TEXT + "\n" to stderr
//   sleep MS / exit CODE / close-stdout
//   close-stdin             stop reading and close stdin: writes to it fail from now on
//   pid-file PATH           write the engine's process id and "\n" to PATH
//   ignore-sigterm          SIGTERM no longer ends the engine
//   wait-file PATH          wait until PATH exists (the test says when to go on)
//   hang                    stay, whatever comes (the end of input too), until killed
//   expect-arguments TEXT   the arguments after RECORD_FILE must be TEXT's
//                           tab-separated parts, each with its escapes decoded
//                           (an empty TEXT: no arguments)
// A failed match is logged as "MISMATCH: expected TEXT got LINE" and the script
// goes on; end of input while waiting logs "MISSING: TEXT" and exits 0.
Script parse_script(std::string_view text);
Script load_script(const std::string& path);

// Decodes \n, \r, \t and \\; any other backslash is kept as it is.
std::string decode_escapes(std::string_view text);

} // namespace fake_engine
