// The bindings of a later build of the program: the framework's, and one more member of a class.

#include "korvane/platform/media/animator.h"
#include "korvane/platform/script/binding.h"
#include "korvane/platform/script/generator/api_generator.h"
#include "korvane/scripthost/bindings/bindings.h"

namespace korvane {
namespace {

ScriptApi BindLater() {
  ScriptApi api = BindFramework();
  api.Class<Animator>().Method("Rewind", [](Animator&) {});
  return api;
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) { return korvane::ApiGenerator::Run(&korvane::BindLater, argc, argv); }
