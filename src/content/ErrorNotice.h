#pragma once
// The log capture's notice as scene content: a bar that slides down from the top of the screen
// with the number of errors so far, the latest error (scrollable) and "Save" (writes the log to
// "LastLog.txt" in the data folder) and "Hide". Every scene builds one; the copy of a later scene
// removes itself, so the first one lives for the whole process.
namespace velvane {

class Engine;

void BuildErrorNotice(Engine& engine);

}  // namespace velvane
