#pragma once

#include <cstdio>
#include <string>

#include "support/TestFolder.h"

namespace orvanth {

// A test folder for screenshots, and the log the window writes its lines to.
class ScreenshotLog : public TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        log_ = std::tmpfile();
    }
    void TearDown() override {
        std::fclose(log_);
        TestFolder::TearDown();
    }
    std::string logged() const {
        std::rewind(log_);
        std::string text;
        for (int c = std::fgetc(log_); c != EOF; c = std::fgetc(log_)) {
            text += static_cast<char>(c);
        }
        return text;
    }

    std::FILE* log_ = nullptr;
};

}  // namespace orvanth
