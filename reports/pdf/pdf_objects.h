#pragma once
// The indirect objects of a document. Objects read from a template stay unwritten until they
// change; only new and changed objects go into the update written at the end.

#include "reports/pdf/inherited_attributes.h"
#include "reports/pdf/pdf_values.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::pdf {

enum class ObjectState {
    Unchanged, // read from a template and untouched
    New,       // "novi"
    Changed,   // "promijenjen": read from a template, then changed
};

inline bool MustBeWritten(ObjectState state) {
    return state != ObjectState::Unchanged;
}

class TPdfObject {
  public:
    TPdfObject(std::int64_t number, std::int64_t generation, ObjectState state)
        : number(number), generation(generation), state(state) {}
    TPdfObject(const TPdfObject&) = delete;
    TPdfObject& operator=(const TPdfObject&) = delete;
    virtual ~TPdfObject() = default;

    virtual void AppendAsText(std::string& out) const;
    std::string AsText() const;

    // A template object that the writer touches must be written again in the update.
    void MarkChanged() {
        if (state == ObjectState::Unchanged) state = ObjectState::Changed;
    }

    std::int64_t number;
    std::int64_t generation;
    TBPdfDictionary dictionary;
    ObjectState state;

  protected:
    void AppendHeader(std::string& out, std::string_view lineEnd) const;
    void AppendDictionaryObject(std::string& out, std::string_view lineEnd) const;
};

class TPdfCatalog : public TPdfObject {
  public:
    using TPdfObject::TPdfObject;
};

class TPdfStream : public TPdfObject {
  public:
    using TPdfObject::TPdfObject;
    void AppendAsText(std::string& out) const override;
    // The drawing operators of one page; /Length follows the data when the stream is written.
    void Append(std::string_view operators);
    void UpdateLength();

    TBPdfStream stream;
};

class TPdfPages : public TPdfObject {
  public:
    using TPdfObject::TPdfObject;
    void AppendAsText(std::string& out) const override;
};

class TPdfPage : public TPdfObject {
  public:
    using TPdfObject::TPdfObject;
    void AppendAsText(std::string& out) const override;

    // Index into the document's content streams of the stream this writer draws into; none
    // yet for a template page nobody has written on.
    std::optional<std::size_t> contentStream;
    // A template page's attributes from the nodes above it; copied into its dictionary only
    // when the page is written again or serves as the model of new pages.
    InheritedAttributes inherited;
};

} // namespace velmora::pdf
