# cmake -DPROGRAM=path -P NoEnvironmentVariables.cmake: fails when the program
# holds a name of the form VOKABO_*. The installed window takes no settings
# from its environment; measurement switches live in benchmark programs.
file(STRINGS "${PROGRAM}" names REGEX "VOKABO_[A-Z0-9_]+")
if(names)
  message(FATAL_ERROR "${PROGRAM} names environment variables: ${names}")
endif()
