// Runs the tools that read exported files: a program's presence, a command's output, and
// the C++ compiler over generated OpenGL drawing code.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

inline bool HaveProgram(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Standard output of `command` run by the shell.
inline std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    return out;
}

// The compiler's messages for the C++ file at `path`, checked with the GL header in front,
// followed by "exit=" and its exit status; `env` is put before the command ("LC_ALL=C ").
inline std::string CompileGLCode(const std::string& path, const std::string& env = "")
{
    return RunCommand(env + "g++ -std=c++20 -Wall -Wextra -Werror -fsyntax-only -include GL/gl.h '" + path +
                      "' 2>&1; echo \"exit=$?\"");
}
