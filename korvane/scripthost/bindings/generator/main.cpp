/*
 * Hands BindFramework to the API generator and returns its exit code.
 */
#include "korvane/platform/script/generator/api_generator.h"
#include "korvane/scripthost/bindings/bindings.h"

int main(int argc, char** argv) { return korvane::ApiGenerator::Run(&korvane::BindFramework, argc, argv); }
