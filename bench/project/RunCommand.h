#pragma once
// Runs an outside program (Info-ZIP's zip and unzip) in a folder and waits for it;
// its input and output go to /dev/null.

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

/// The program's exit code, or -1 when it did not exit normally.
inline int runCommand(const QString &cwd, std::vector<std::string> arguments)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(QFile::encodeName(cwd).constData()) != 0)
            ::_exit(127);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        std::vector<char *> argv;
        for (std::string &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
