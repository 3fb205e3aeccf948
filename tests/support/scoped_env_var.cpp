/*
 * Saves the variable's old state before overwriting it; a variable that was unset stays nullopt,
 * so the destructor removes it again.
 */
#include "tests/support/scoped_env_var.h"

#include <cstdlib>

ScopedEnvVar::ScopedEnvVar(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  if (const char* previous = std::getenv(name_.c_str()); previous != nullptr) {
    // Copied, because setenv may invalidate getenv's pointer.
    previous_ = previous;
  }
  Put(name_, value);
}

ScopedEnvVar::~ScopedEnvVar() {
  Put(name_, previous_);
}

void ScopedEnvVar::Put(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}
