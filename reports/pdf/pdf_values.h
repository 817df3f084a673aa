#pragma once
// The values a PDF object is made of. Each value knows its own PDF text; the writer appends
// that text to the file as it is, so a value read from a template is written back unchanged.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::pdf {

// A bare token: a number or a keyword such as "true" or "null".
class TBPdfObj {
  public:
    TBPdfObj() = default;
    explicit TBPdfObj(std::string token) : token_(std::move(token)) {}
    TBPdfObj(const TBPdfObj&) = default;
    TBPdfObj& operator=(const TBPdfObj&) = default;
    virtual ~TBPdfObj() = default;

    // Appending instead of returning keeps writing a thousand pages free of temporary strings.
    virtual void AppendAsText(std::string& out) const;
    std::string AsText() const;
    // Template pages are copied as models for new pages, so every value can copy itself.
    virtual std::unique_ptr<TBPdfObj> Clone() const;

    const std::string& Token() const { return token_; }
    std::optional<std::int64_t> IntegerValue() const;

  protected:
    std::string token_;
};

std::unique_ptr<TBPdfObj> MakeNumber(std::int64_t value);

class TBPdfName : public TBPdfObj {
  public:
    using TBPdfObj::TBPdfObj; // the name including its "/"
    std::unique_ptr<TBPdfObj> Clone() const override;
};

class TBPdfString : public TBPdfObj {
  public:
    using TBPdfObj::TBPdfObj; // the literal string including its parentheses
    std::unique_ptr<TBPdfObj> Clone() const override;
};

class TBPdfHString : public TBPdfObj {
  public:
    using TBPdfObj::TBPdfObj; // the hexadecimal string including its angle brackets
    std::unique_ptr<TBPdfObj> Clone() const override;
};

class TBPdfObjRef : public TBPdfObj {
  public:
    TBPdfObjRef(std::int64_t number, std::int64_t generation) : number_(number), generation_(generation) {}
    void AppendAsText(std::string& out) const override;
    std::unique_ptr<TBPdfObj> Clone() const override;
    std::int64_t Number() const { return number_; }
    std::int64_t Generation() const { return generation_; }

  private:
    std::int64_t number_;
    std::int64_t generation_;
};

class TBPdfArray : public TBPdfObj {
  public:
    TBPdfArray() = default;
    TBPdfArray(const TBPdfArray& other);
    TBPdfArray& operator=(const TBPdfArray&) = delete;
    void AppendAsText(std::string& out) const override;
    std::unique_ptr<TBPdfObj> Clone() const override;

    void Add(std::unique_ptr<TBPdfObj> item) { items_.push_back(std::move(item)); }
    const std::vector<std::unique_ptr<TBPdfObj>>& Items() const { return items_; }

  private:
    std::vector<std::unique_ptr<TBPdfObj>> items_;
};

class TBPdfDictEntry : public TBPdfObj {
  public:
    TBPdfDictEntry(std::string name, std::unique_ptr<TBPdfObj> value)
        : name_(std::move(name)), value_(std::move(value)) {}
    TBPdfDictEntry(const TBPdfDictEntry& other)
        : TBPdfObj(other), name_(other.name_), value_(other.value_->Clone()) {}
    TBPdfDictEntry(TBPdfDictEntry&&) = default;
    TBPdfDictEntry& operator=(TBPdfDictEntry&&) = default;
    void AppendAsText(std::string& out) const override;
    std::unique_ptr<TBPdfObj> Clone() const override;

    const std::string& Name() const { return name_; }
    TBPdfObj& Value() const { return *value_; }
    void SetValue(std::unique_ptr<TBPdfObj> value) { value_ = std::move(value); }

  private:
    std::string name_;
    std::unique_ptr<TBPdfObj> value_;
};

class TBPdfDictionary : public TBPdfObj {
  public:
    void AppendAsText(std::string& out) const override;
    std::unique_ptr<TBPdfObj> Clone() const override;

    TBPdfObj* Find(std::string_view name) const;
    // Replaces the value of an existing key, otherwise appends the entry.
    void Set(std::string name, std::unique_ptr<TBPdfObj> value);
    // Adds a reference under a key. A key that already holds a reference (or an array of them)
    // keeps it and gains the new one, which is how a template page gets a second content stream.
    void AddReference(std::string name, std::int64_t number, std::int64_t generation);
    void Remove(std::string_view name);
    const std::vector<TBPdfDictEntry>& Entries() const { return entries_; }

  private:
    // The entries in their order, and where each name is, so that reading a dictionary of
    // n entries takes n log n steps and not n².
    std::vector<TBPdfDictEntry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

class TBPdfStream : public TBPdfObj {
  public:
    void AppendAsText(std::string& out) const override;
    std::unique_ptr<TBPdfObj> Clone() const override;

    std::string& Data() { return data_; }
    const std::string& Data() const { return data_; }

  private:
    std::string data_;
};

template <class T> T* As(TBPdfObj* value) {
    return dynamic_cast<T*>(value);
}
template <class T> const T* As(const TBPdfObj* value) {
    return dynamic_cast<const T*>(value);
}

} // namespace velmora::pdf
