#pragma once

// Everything that a dialog is written with. Its structure is a layout, and its behaviour one class:
//
//     class BallastDialog {
//      public:
//       void Run() {
//         form_ = LoadDialog(toolkit_, "dlgBallast", {
//             {"OnCloseClicked", CloseForm{}},
//             {"OnDumpClicked", [this] { form_->Field("prpBallast").SetAsFloat(0); }},
//             {"OnBallastData", [this](DataField& field, DataAccessMode mode) { OnBallastData(field, mode); }},
//         });
//         if (!form_) return;
//         FillEnum(form_->Property("prpTanks"), {"Wings", "Wings and tail"}, tanks_);
//         form_->ShowModal();
//         if (const DataField* field = form_->FindField("prpTanks")) tanks_ = field->GetAsInteger();
//       }
//       ...
//       std::unique_ptr<WndForm> form_;
//     };

#include "ui/controls/wnd_form.h"
#include "ui/dialog/dialog_loader.h"
#include "ui/dialog/field_helpers.h"
#include "ui/dialog/pager.h"
#include "ui/fields/choice_fields.h"
#include "ui/toolkit.h"
