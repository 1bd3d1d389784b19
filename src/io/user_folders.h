#pragma once
// The folders a program finds from its user and its own place on disk.

#include <string>

namespace vantor {

// The user's home folder: $HOME, else the user's entry in the password database, else "/".
std::string homeFolder();

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config.
std::string userConfigFolder();

// The user's cache folder, for what can be rebuilt (the picture indexes): $XDG_CACHE_HOME when
// it is an absolute path, else ~/.cache; on Windows the local application data folder.
std::string userCacheFolder();

// The folder holding the running program; empty when it cannot be found.
std::string executableFolder();

}  // namespace vantor
