#pragma once

// The command examples of the README and the manual pages, as a user would copy them.
//
// Every block of commands carries a marker just before it that says whether the tests run it:
//
//   README.md (a fenced block of language sh):       the manual pages (between .nf and .fi):
//     <!-- example: run -->                            .\" example: run
//     ```sh                                            .RS
//     jack_lsp fluidsynth                              .nf
//     ```                                              jack_lsp fluidsynth
//                                                      .fi
//   or  <!-- example: skip: REASON -->               or  .\" example: skip: REASON
//   or  <!-- example: run from the clone -->         or  .\" example: run from the clone
//
// A block without a marker is an error, so a new example is never left out unnoticed. A fence may
// be indented, as in a list item. A block that runs from the clone runs in the top folder of the
// sources, as the commands of a clone's scripts must (tools/man); it must leave them as they are.

#include <string>
#include <vector>

struct DocExample {
  std::string Document;  // "README.md"
  int Line = 0;          // of the block's first command, counted from 1
  bool Run = false;
  bool FromClone = false;  // runs in the top folder of the sources
  std::string SkipReason;
  std::vector<std::string> Commands;  // one per line, continuation lines joined
};

struct DocExamples {
  std::vector<DocExample> Examples;
  std::vector<std::string> Problems;  // "README.md:12: ..." for blocks without a marker
};

// The examples of a Markdown text: its ```sh blocks.
DocExamples MarkdownExamples(const std::string& document, const std::string& text);
// The examples of a man(7) text: its .nf/.fi blocks, their roff escapes undone (\- is -).
DocExamples RoffExamples(const std::string& document, const std::string& text);

// The absolute paths under /usr or /etc that a command names, such as a SoundFont's.
std::vector<std::string> SystemPathsIn(const std::string& command);
