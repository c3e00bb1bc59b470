#include "course/uMain.h"

#include "course/uProgress.h"
#include "engine/skCommand.h"
#include "engine/skContext.h"
#include "engine/skUseStract.h"
#include "engine/skUtils.h"
#include "platform/MessageSink.h"
#include "resources/gPack.h"
#include "resources/uCodec.h"
#include "resources/uPaths.h"

#include <QEvent>

namespace lectern {

TfrmMain::TfrmMain(const TEngineContext& context, std::string parentProgram)
    : TSkForm(nullptr, "frmMain"), context_(context), parentProgram_(std::move(parentProgram))
{
    OpenPack(ProgramFilePath("interface.dat"));
    options_ = ReadCourseOptions();
    engine_ = std::make_unique<TSkStract>(*this, "struct_main.txt", context_);
    engine_->LoadStruct();
    engine_->SetAppCallback([this](const RHelpAction& record) { OnAction(record); });
    htmlMenu_ = engine_->GetPopMenu("menu_html");
    timerLabel_ = engine_->GetComponent("label_timer", "label");
    engine_->CloseSplash();
    progress_ = std::make_unique<TfrmProgress>(this, context_);
}

TfrmMain::~TfrmMain()
{
    progress_.reset();
    engine_.reset();
    ClosePack();
}

bool TfrmMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        move(x(), y() - 11);
    }
    return TSkForm::event(event);
}

const std::unordered_map<std::string_view, TfrmMain::TVerb>& TfrmMain::Verbs()
{
    static const std::unordered_map<std::string_view, TVerb> verbs = {};
    return verbs;
}

void TfrmMain::OnAction(const RHelpAction& record)
{
    const TSkCommand commands(record.action);
    const std::string& verb = commands.Verb(0);
    const std::string argument = ArgumentAt(commands.Arguments(0), 0, context_.askOpenFileName);
    const auto& verbs = Verbs();
    if (const auto it = verbs.find(verb); it != verbs.end()) {
        (this->*(it->second))(record, argument);
        return;
    }
    Messages().Show(ToQString(verb), MessageKind::Information);
}

}  // namespace lectern
