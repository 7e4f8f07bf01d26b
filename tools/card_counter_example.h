/*
 * Counts down a deck of cards and shows the number in a label, with Describe exposing the fields
 * and Draw to scene data.
 */
#include <fmt/core.h>

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/text.h"

namespace cards {

class CardCounter : public korvane::Component {
 public:
  static void Describe(korvane::Type<CardCounter>& type) {
    type.Field("cards", &CardCounter::m_Cards, 0, 52)
        .Field("label", &CardCounter::m_Label)
        .Method("Draw", &CardCounter::Draw);
  }

  void Draw() {
    // An empty deck stays at 0.
    if (m_Cards > 0) --m_Cards;
    Show();
  }

 private:
  void Awake() override { Show(); }
  void Show() {
    // The label is optional, and counting works without it.
    if (m_Label) m_Label->setText(fmt::format("{} cards", m_Cards));
  }

  int m_Cards = 52;
  korvane::Ref<korvane::Text> m_Label;
};

void RegisterCardComponents() { korvane::ComponentTypes::Register<CardCounter>(); }

}  // namespace cards
