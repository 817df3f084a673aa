#pragma once
// The notice line of the document window: messages that only inform and ask nothing
// ("Prihod po osnovu robe automatski preračunat!", "Nema podataka o zadnjoj nabavci!")
// are shown in it instead of in a box. Everything else (errors, warnings, questions,
// input) goes on to the prompt it was given.

#include "core/prompt.h"

#include <functional>
#include <string>

namespace velmora::documents {

class LinijaObavjestenja : public Prompt {
  public:
    explicit LinijaObavjestenja(Prompt& prompt) : prompt_(prompt) {}

    void message(const std::string& text) override { prompt_.message(text); }
    bool question(const std::string& text) override { return prompt_.question(text); }
    std::optional<std::string> input(const std::string& caption, const std::string& label,
                                     const std::string& initial) override {
        return prompt_.input(caption, label, initial);
    }
    // The line shows the latest notice until the next one or until it is cleared.
    void notice(const std::string& text) override { postavi(text); }

    const std::string& tekst() const { return tekst_; }
    void obrisi() { postavi({}); }
    // The view that shows the line is told of every change at once.
    void naPromjenu(std::function<void(const std::string&)> prikaz) { prikaz_ = std::move(prikaz); }

  private:
    void postavi(const std::string& tekst) {
        tekst_ = tekst;
        if (prikaz_) prikaz_(tekst_);
    }

    Prompt& prompt_;
    std::string tekst_;
    std::function<void(const std::string&)> prikaz_;
};

} // namespace velmora::documents
