/*
 * Hands the test bindings and the command line to the API generator.
 */
#include "korvane/platform/script/generator/api_generator.h"
#include "tests/platform/script/api/test_api.h"

int main(int argc, char** argv) {
  return korvane::ApiGenerator::Run(&korvane::test::BindTestApi, argc, argv);
}
