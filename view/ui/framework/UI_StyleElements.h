#pragma once
// UI_StyleElements<TElement>: a widget that applies one style to a list of
// elements. At preparation, with no style yet, it takes the common style
// named defaultStyleName (a name the storage lacks fails there); SetStyle
// replaces the style and paints every element in list order. An element
// added while there is no style keeps its look until the first SetStyle.
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/ui/framework/UI_Widget.h"

namespace CoreGame {

template <class TElement>
class UI_StyleElements : public UI_Widget {
 public:
  ~UI_StyleElements() override { MarkDestroyed(); }

  const std::vector<TElement*>& Elements() const { return elements; }

  void AddElement(TElement& element, bool setParent) {
    if (currentStyle)
      element.SetStyle(&*currentStyle);
    elements.push_back(&element);
    if (setParent)
      element.GetSceneObject().SetParent(&GetSceneObject(), true);
    OnElementAdded(element);
  }

  void RemoveElement(TElement& element, bool destroyObject) {
    std::erase(elements, &element);
    OnElementRemoved(element);
    if (destroyObject)
      Engine::Destroy(&element.GetSceneObject());
  }

  bool RemoveElement(const std::function<bool(const TElement&)>& match, bool destroyObject) {
    for (TElement* element : elements) {
      if (match(*element)) {
        RemoveElement(*element, destroyObject);
        return true;
      }
    }
    return false;
  }

  void SetStyle(UI_Style* style) override {
    UI_Widget::SetStyle(style);
    if (style != nullptr)
      currentStyle = *style;
    else
      currentStyle.reset();
    ApplyStyle();
  }

  const UI_Style* CurrentStyle() const { return currentStyle ? &*currentStyle : nullptr; }

  std::string defaultStyleName;

 protected:
  virtual void OnElementAdded(TElement&) {}
  virtual void OnElementRemoved(TElement&) {}

  void InitialPrepare() override {
    UI_Widget::InitialPrepare();
    if (!currentStyle && !defaultStyleName.empty())
      currentStyle = UI_StylesStorage::GetStyle(defaultStyleName);
    ApplyStyle();
  }

 private:
  void ApplyStyle() {
    if (!currentStyle)
      return;
    for (TElement* element : elements)
      element->SetStyle(&*currentStyle);
  }

  std::vector<TElement*> elements;
  std::optional<UI_Style> currentStyle;
};

}  // namespace CoreGame
