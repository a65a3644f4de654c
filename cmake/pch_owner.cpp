// The one source of a target that only makes a precompiled header other targets share
// (cmake/vortela.cmake).
