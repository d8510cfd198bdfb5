#pragma once
// Installs a child runner that records every command line and answers with the
// scripted ends, first in first out (an empty script: exit code 0), for the
// object's life. `onRun` looks at the designer while a child "runs".

#include "designer/ChildCommandLine.h"
#include "designer/ChildRunner.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class RecordingChildRunner
{
public:
    RecordingChildRunner()
    {
        auto runner = std::make_unique<Runner>(*this);
        m_previous = ChildRunner::install(std::move(runner));
    }
    ~RecordingChildRunner() { ChildRunner::install(std::move(m_previous)); }
    RecordingChildRunner(const RecordingChildRunner &) = delete;
    RecordingChildRunner &operator=(const RecordingChildRunner &) = delete;

    std::vector<ChildCommandLine> lines;
    std::deque<ChildExit> ends;
    std::function<void(const ChildCommandLine &)> onRun;

private:
    class Runner : public ChildRunner
    {
    public:
        explicit Runner(RecordingChildRunner &owner) : m_owner(owner) {}
        ChildExit run(const ChildCommandLine &line) override
        {
            m_owner.lines.push_back(line);
            if (m_owner.onRun)
                m_owner.onRun(line);
            if (m_owner.ends.empty())
                return ChildExit::exited(0);
            const ChildExit end = m_owner.ends.front();
            m_owner.ends.pop_front();
            return end;
        }

    private:
        RecordingChildRunner &m_owner;
    };

    std::unique_ptr<ChildRunner> m_previous;
};
