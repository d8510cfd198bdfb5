#pragma once
// The cancel flag of one operation run under a progress window: handed to the
// window for the object's life and taken back at its end, so the window never
// holds a flag that is gone. The request layers get `&cancel.flag()` or
// `cancel.flag()`:
//
//   CancelFlag cancel(progress);
//   progress.begin(caption, requests.size());
//   transfer.ReadList(requests, replies, &cancel.flag());
//   progress.end();

#include "platform/Progress.h"

class CancelFlag
{
public:
    explicit CancelFlag(Progress &progress) : m_progress(progress) { m_progress.setCancelFlag(&m_canceled); }
    ~CancelFlag() { m_progress.setCancelFlag(nullptr); }
    CancelFlag(const CancelFlag &) = delete;
    CancelFlag &operator=(const CancelFlag &) = delete;

    /// The flag itself; it stays false until the window's Cancel sets it.
    const bool &flag() const { return m_canceled; }
    bool isSet() const { return m_canceled; }

private:
    Progress &m_progress;
    bool m_canceled = false;
};
