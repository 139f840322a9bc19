// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <memory>

namespace zell {

// The application object the watcher's event loop needs; one per process, so an existing one
// is used.
class ApplicationObject {
public:
    ApplicationObject() {
        if (QCoreApplication::instance() == nullptr) {
            own_ = std::make_unique<QCoreApplication>(argc_, argv_);
        }
    }

private:
    int argc_ = 1;
    char name_[8] = "zellctl";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> own_;
};

}  // namespace zell
