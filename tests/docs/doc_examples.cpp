/*
 * Collects the shell examples from Markdown and roff documents, and picks system paths out of a
 * command. Both collectors split the text into lines, match each example block with the marker
 * before it and join continued lines into commands. Blocks without a usable marker end up in
 * Problems with document and line, so one pass reports them together. Nothing is run here; Run,
 * FromClone and SkipReason only record what the marker said.
 */
#include "tests/docs/doc_examples.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <sstream>

namespace {

// A newline at the very end adds no empty line, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

// "run", "run from the clone" or "skip: REASON" after the marker's prefix; false when the text is
// none of them.
bool ReadMarker(const std::string& rest, DocExample& example) {
  static const std::regex kind(R"(\s*(run( from the clone)?|skip:\s*(.+?))\s*)");
  std::smatch match;
  if (!std::regex_match(rest, match, kind)) {
    return false;
  }
  // Group 3 is the reason and stays empty for both run forms. It matches lazily, so spaces after
  // the reason are left out.
  example.Run = match[3].length() == 0;
  example.FromClone = match[2].length() != 0;
  example.SkipReason = match[3];
  return true;
}

// How far a line is indented, and a line without that much of its indentation: a fence and its
// block may stand inside a list item.
std::size_t Indentation(const std::string& line) {
  // A line of nothing but spaces gives npos, which min turns into the line's length.
  return std::min(line.find_first_not_of(' '), line.size());
}
std::string Outdented(const std::string& line, std::size_t indentation) {
  // Takes away no more than the line has: four off a line indented by two removes two.
  return line.substr(std::min(indentation, Indentation(line)));
}
bool IsFence(const std::string& line) {
  // The line's own length as the limit strips all leading spaces. rfind from position 0 tests the
  // start alone, so "```sh" counts as a fence too.
  return Outdented(line, line.size()).rfind("```", 0) == 0;
}

// Lines ending in a backslash go on on the next one, as in the shell; blank lines go.
std::vector<std::string> Commands(const std::vector<std::string>& lines) {
  std::vector<std::string> commands;
  std::string pending;
  for (const std::string& line : lines) {
    if (!line.empty() && line.back() == '\\') {
      // The backslash goes and nothing is put in its place; spaces around the break stay as
      // written.
      pending += line.substr(0, line.size() - 1);
      continue;
    }
    pending += line;
    if (pending.find_first_not_of(" \t") != std::string::npos) {
      commands.push_back(pending);
    }
    pending.clear();
  }
  return commands;
}

std::string Unescaped(const std::string& roff) {
  static const std::pair<const char*, const char*> kEscapes[] = {
      {"\\-", "-"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\e", "\\"}, {"\\&", ""}, {"\\(ti", "~"},
  };
  std::string text = roff;
  for (const auto& [escape, plain] : kEscapes) {
    for (auto at = text.find(escape); at != std::string::npos; at = text.find(escape, at)) {
      text.replace(at, std::string(escape).size(), plain);
      // Goes on behind the replacement, so text just put in is not searched again for the same
      // escape: "\\-\\-help" becomes "--help".
      at += std::string(plain).size();
    }
  }
  return text;
}

std::string Where(const std::string& document, std::size_t index) {
  // The index counts from 0 and the printed line from 1.
  return document + ":" + std::to_string(index + 1) + ": ";
}

}  // namespace

DocExamples MarkdownExamples(const std::string& document, const std::string& text) {
  static const std::regex marker(R"(\s*<!--\s*example:(.*?)-->\s*)");
  const std::vector<std::string> lines = Lines(text);
  DocExamples found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsFence(lines[i])) {
      continue;
    }
    const std::size_t indentation = Indentation(lines[i]);
    std::vector<std::string> block;
    std::size_t end = i + 1;
    // Stops at the next fence or, without one, at the end of the text.
    for (; end < lines.size() && !IsFence(lines[end]); ++end) {
      block.push_back(Outdented(lines[end], indentation));
    }
    // Blocks in other languages are read to their end as well, or their closing fence would be
    // taken for an opening one.
    if (Outdented(lines[i], indentation) == "```sh") {
      DocExample example;
      example.Document = document;
      // The block's first line, counted from 1: the fence is line i + 1.
      example.Line = static_cast<int>(i + 2);
      std::smatch match;
      const bool marked =
          i > 0 && std::regex_match(lines[i - 1], match, marker) && ReadMarker(match[1], example);
      example.Commands = Commands(block);
      if (marked) {
        found.Examples.push_back(example);
      } else {
        found.Problems.push_back(Where(document, i) +
                                 "a sh block without <!-- example: run --> or "
                                 "<!-- example: skip: REASON --> on the line before it");
      }
    }
    // Lands on the closing fence, which the loop's increment then passes.
    i = end;
  }
  return found;
}

// Unlike in Markdown, the marker need not be on the line directly before: it waits in pending
// across other lines until an .nf comes.
DocExamples RoffExamples(const std::string& document, const std::string& text) {
  static const std::regex marker(R"(\.\\"\s*example:(.*))");
  const std::vector<std::string> lines = Lines(text);
  DocExamples found;
  std::optional<DocExample> pending;  // the marker's, until its block comes
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch match;
    if (std::regex_match(lines[i], match, marker)) {
      DocExample example;
      example.Document = document;
      if (ReadMarker(match[1], example)) {
        pending = example;
      } else {
        found.Problems.push_back(Where(document, i) + "a marker that is neither run nor skip");
      }
      continue;
    }
    if (lines[i] != ".nf") {
      continue;
    }
    std::vector<std::string> block;
    std::size_t end = i + 1;
    for (; end < lines.size() && lines[end] != ".fi"; ++end) {
      block.push_back(Unescaped(lines[end]));
    }
    if (pending) {
      pending->Line = static_cast<int>(i + 2);
      pending->Commands = Commands(block);
      found.Examples.push_back(*pending);
      // A marker serves one block; the next .nf needs its own.
      pending.reset();
    } else {
      found.Problems.push_back(Where(document, i) +
                               "an .nf block without .\\\" example: run or "
                               ".\\\" example: skip: REASON before it");
    }
    i = end;
  }
  return found;
}

std::vector<std::string> SystemPathsIn(const std::string& command) {
  // A path counts at the start or after a space, quote or equals sign: --prefix=/usr/local gives
  // /usr/local, while $HOME/usr/bin gives nothing.
  static const std::regex path(R"((?:^|[\s'"=])((?:/usr|/etc)/[^\s'";&|)]+))");
  std::vector<std::string> paths;
  for (auto it = std::sregex_iterator(command.begin(), command.end(), path);
       it != std::sregex_iterator(); ++it) {
    // Group 1 leaves out the character before the path.
    paths.push_back((*it)[1]);
  }
  return paths;
}
