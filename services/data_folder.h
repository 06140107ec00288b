// services/data_folder — where the game runs: the folder holding Levels/ and
// Audio/ that every game path is relative to.
//
// A folder named on the command line wins; then the working directory when it
// has a Levels folder (as ./run and the tests start the game); then, for an
// installed game (its data in ../share/orv beside the program's bin/), the
// user's own copy of that data in $XDG_DATA_HOME/orv, made on first start, so
// levels edited by the player live in the player's home and the installed
// files stay read-only. A program that is not installed runs where it starts.
#pragma once

#include <string>

// Everything the choice depends on, passed in so that tests can use scratch
// folders in place of the process's own.
struct TDataFolderInputs {
    std::string Explicit;     // a folder named on the command line (--data DIR); empty: none
    std::string Cwd;          // the working directory
    std::string ExePath;      // the program's own file (/proc/self/exe); empty: unknown
    std::string XdgDataHome;  // $XDG_DATA_HOME; empty or relative: unset, as XDG says
    std::string XdgStateHome; // $XDG_STATE_HOME; likewise
    std::string Home;         // $HOME, else the user's home from the password database
};

struct TDataFolder {
    std::string Dir;   // the folder to run in; empty when Error is set
    std::string Error; // one line saying why there is no data folder
};

// ---------------------------------------------------------------------------
// data_folder.cpp
// ---------------------------------------------------------------------------

// Chooses the data folder. For an installed game started outside a data
// folder it makes the user's folder when there is none (a complete copy of the
// installed data, built in a temporary folder beside it and renamed into
// place, so a half-made copy is never used), and copies in any installed file
// the user's folder lacks (new files of a newer install); the user's own files
// are never replaced.
TDataFolder ChooseDataFolder(const TDataFolderInputs& In);
// The inputs of this process: its working directory, /proc/self/exe and its
// environment.
TDataFolderInputs DataFolderInputsOfProcess(const std::string& Explicit);
// Orv's folder in an XDG base folder: the variable's value (XdgHome) when it
// is an absolute path, else its default in the home folder (DefaultInHome,
// e.g. ".config"); empty when neither is an absolute path.
std::string XdgFolder(const std::string& XdgHome, const std::string& Home, const char* DefaultInHome);
// The user's state folder, for what the game keeps between runs that is not
// data (the editor's autosaves): $XDG_STATE_HOME/orv, by default
// ~/.local/state/orv. Empty when neither is an absolute path. Not made here.
std::string UserStateFolder(const TDataFolderInputs& In);
// For a program's start: chooses this process's data folder and makes it the
// working directory. False with Error set (one line) when there is none.
bool EnterDataFolder(const std::string& Explicit, std::string& Error);
