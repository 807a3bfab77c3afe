// What the part page tests share: the engine's part parameters, and a container that stacks part strips
// as the step screen's mixer does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "tests/support/EnginePage.h"
#include "ui/shared/VMXPartParameterViewController.h"

namespace vx::test {

// Writes part parameters into the engine and lets the pages hear of it.
inline void setPart(EnginePage& page, int part, std::initializer_list<std::pair<int, int>> values) {
    for (const auto& [index, value] : values) page.engine()->SetPartParam(part, index, value);
    page.host.runPending();
}

inline int partParam(EnginePage& page, int part, int index) {
    return page.engine()->GetPartParam(part, index);
}

// Gives every part a program of bank 0 (a part without one takes its first and becomes active).
inline void giveEveryPartAProgram(EnginePage& page) {
    for (int part = 0; part < 8; ++part)
        if (partParam(page, part, PartParamId::Program) < 0)
            page.engine()->SetPartParam(part, PartParamId::Program, part);
    page.host.runPending();
}

// Part strips stacked from the top, `rows` to a page height, as the step screen's mixer shows them.
class StripStackController : public UIViewController {
  public:
    StripStackController(int count, int rowsPerPage) : rowsPerPage_(rowsPerPage) {
        for (int part = 0; part < count; ++part) {
            auto strip = std::make_shared<VMXPartParameterViewController>();
            strip->setPartIndex(part);
            strips.push_back(strip);
        }
    }
    void viewDidLoad() override {
        for (auto& strip : strips) {
            addChildViewController(strip);
            view()->addSubview(strip->viewRef());
            strip->didMoveToParentViewController(this);
        }
    }
    void viewWillLayoutSubviews() override {
        const CGRect b = view()->bounds();
        const double h = b.size.height / rowsPerPage_;
        for (size_t i = 0; i < strips.size(); ++i)
            strips[i]->view()->setFrame(
                CGRectMake(b.origin.x, b.origin.y + h * double(i) + 1, b.size.width, h - 2));
    }
    std::vector<std::shared_ptr<VMXPartParameterViewController>> strips;

  private:
    int rowsPerPage_;
};

}  // namespace vx::test
