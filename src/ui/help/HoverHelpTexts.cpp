// SPDX-License-Identifier: GPL-3.0-or-later
// The sentences come with the controls in the dialog templates (res/); here the one that applies
// is chosen.
#include "ui/help/HoverHelpTexts.h"

#include <QCoreApplication>

#include "res/DialogTemplates.h"

namespace zell {
namespace {

// Picks the help sentence of a template control. The control's two candidate sentences are tested
// in order against the factory and offline states, and the first that applies is translated. An
// unknown control, or one with no fitting sentence, gives an empty string.
bool Applies(const res::HelpSentence& sentence, bool factoryMode, bool offline) {
    if (sentence.text == nullptr) {
        return false;
    }
    switch (sentence.mode) {
        case res::HelpMode::Any:
            return true;
        case res::HelpMode::FactoryOnly:
            return factoryMode;
        case res::HelpMode::DeliveredOnly:
            return !factoryMode;
        case res::HelpMode::WithAmplifier:
            return !offline;
        case res::HelpMode::Offline:
            return offline;
    }
    return false;
}

}  // namespace

QString HoverHelpText(int templateId, int controlId, bool factoryMode, bool offline) {
    const res::ControlTemplate* control = res::FindTemplateControl(templateId, controlId);
    if (control == nullptr) {
        return {};
    }
    // Order matters when both apply. With FactoryOnly first and DeliveredOnly second, factoryMode
    // false rejects the first and shows the second.
    for (const res::HelpSentence& sentence : {control->texts.help, control->texts.otherHelp}) {
        if (Applies(sentence, factoryMode, offline)) {
            return QCoreApplication::translate("HoverHelp", sentence.text);
        }
    }
    return {};
}

}  // namespace zell
