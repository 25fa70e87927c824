#pragma once

// Where this build tree keeps the programs under test, the fixtures and the
// small demo set. The paths live in one source generated into the build tree,
// so the test sources hold none and compile alike in every clone.
namespace cab::testing {

const char* fixturesDir();
const char* smallDemoDir();
const char* buildDir();
const char* headlessProgram();
const char* guiProgram();
const char* demoProgram();
const char* plotProgram();
const char* lintProgram();
const char* routeProgram();
const char* benchProgram();
const char* cmakeProgram();
const char* cpackProgram();

}  // namespace cab::testing
