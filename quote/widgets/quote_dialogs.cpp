/*
 * Creates each shared dialog the first time it is asked for and hands out the same object
 * afterwards, so settings held in a dialog last between uses. Every accessor goes through MadeOnce
 * with its own way of making the dialog. AskInteger adds a whole modal round on top: prepare, run,
 * read.
 */
#include "quote/widgets/quote_dialogs.h"

#include <new>

#include "frame/core/frame_services.h"
#include "frame/core/process_setup.h"
#include "quote/widgets/birth_day.h"
#include "quote/widgets/edit_face_defaults.h"
#include "quote/widgets/int_dialog.h"
#include "quote/widgets/kids_rider_form.h"
#include "quote/widgets/options_form.h"
#include "quote/widgets/table_rating_dialog.h"

namespace {

// A dialog that cannot be made is the frame's "no resources" error.
template <typename Dialog, typename Make> Dialog& MadeOnce(std::unique_ptr<Dialog>& dialog, Make make) {
    if (!dialog) {
        try {
            // If making throws, the pointer stays empty and the next request tries again.
            dialog = make();
        } catch (const std::bad_alloc&) {
            Util::NoResourcesException();
            // Passing the exception on keeps control from reaching the dereference below with no
            // dialog.
            throw;
        }
    }
    return *dialog;
}

}  // namespace

// Both arguments are kept as references, so they must outlive this object.
QuoteDialogs::QuoteDialogs(const FrameServices& services, ProgramContext& context)
    : services_(services), context_(context) {}

// Defined here because destroying the unique_ptr members needs the complete dialog types, which
// the header only declares.
QuoteDialogs::~QuoteDialogs() = default;

Prompter* QuoteDialogs::Questions() const { return services_.prompter; }

TOptionsForm& QuoteDialogs::Options() {
    return MadeOnce(options_, [this] { return std::make_unique<TOptionsForm>(context_, Questions()); });
}

Tintdialog& QuoteDialogs::IntDialog() {
    return MadeOnce(intDialog_, [this] { return std::make_unique<Tintdialog>(Questions()); });
}

std::optional<int> QuoteDialogs::AskInteger(const std::string& caption, int minimum, int maximum, int value) {
    Tintdialog& dialog = IntDialog();
    dialog.Prepare(caption, minimum, maximum, value);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Value();
}

TTableRating& QuoteDialogs::TableRating() {
    // This dialog takes the prompter by reference, so the services must hold one; the others take
    // a pointer.
    return MadeOnce(tableRating_, [this] { return std::make_unique<TTableRating>(context_, *Questions()); });
}

TfrmKidsRider& QuoteDialogs::KidsRider() {
    return MadeOnce(kidsRider_, [this] { return std::make_unique<TfrmKidsRider>(context_); });
}

TBirthDay& QuoteDialogs::BirthDay() {
    return MadeOnce(birthDay_, [this] { return std::make_unique<TBirthDay>(context_, Questions()); });
}

TEditFaceDefaults& QuoteDialogs::FaceDefaults() {
    return MadeOnce(faceDefaults_, [this] { return std::make_unique<TEditFaceDefaults>(Questions(), context_); });
}
