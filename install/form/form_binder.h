#pragma once
// Makes components of a stored form. Loading a form into its root component:
//   1. the root and every component created start loading (BeginLoading);
//   2. each block, in stored order: the component of its class is created, owned by the
//      root and named; the parent's "add child" hook attaches it (so an install object
//      lands in its container before its Order is set); its properties are set in stored
//      order; then its own nested blocks follow;
//   3. a reference to a component by name ("Group1", "MainForm.Group1") is set at once
//      when that component exists already (stored further up), so "Container = Install1"
//      comes before the Order that follows it; references to components stored further
//      down are set once the whole form exists, in stored order;
//   4. Loaded() is called on the root and then on each component in creation order.
// A fault of the form (unknown class, property or component name, a value of the wrong
// kind, a setter that refuses its value) raises EFormError naming the line; a form whose
// loading failed is left half made and is to be destroyed. What Loaded() raises passes on
// unchanged.
#include <string_view>

#include "install/form/form_classes.h"
#include "install/form/form_syntax.h"

namespace install {

void LoadForm(const FormObject& form, TComponent& root, const FormClassRegistry& classes);
// Parses the text first (with its limits), then loads it.
void LoadFormText(std::string_view text, TComponent& root, const FormClassRegistry& classes,
                  const FormLimits& limits = {});

}  // namespace install
