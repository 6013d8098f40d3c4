#pragma once

// Everything a process-level test needs: temporary directories, child
// processes with deadlines, fake engine scripts and the binaries under test.
#include "binaries.hpp"
#include "child_process.hpp"
#include "fake_engine_script.hpp"
#include "file_wait.hpp"
#include "process_watch.hpp"
#include "temp_dir.hpp"
