# What `cmake --install` puts where a desktop expects it: the program in bin/ and
# its commands in lib/, its resources in share/velora/ (where it looks, relative
# to itself), a menu entry with its icon, a man page made from --help, and bash
# completion.
include(GNUInstallDirs)

install(TARGETS velora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# lib/ beside bin/, where the program looks for its commands (not the multiarch
# folder: the library is the program's own, and its place is one level below the prefix).
install(TARGETS velora_commands LIBRARY DESTINATION lib)
install(DIRECTORY ${VELORA_RESOURCE_ROOT}/Velora ${VELORA_RESOURCE_ROOT}/fonts
  DESTINATION ${CMAKE_INSTALL_DATADIR}/velora)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/share/velora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/share/velora.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/share/velora.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME velora)

find_program(VELORA_HELP2MAN help2man)
if(VELORA_HELP2MAN)
  set(_man ${CMAKE_BINARY_DIR}/man/velora.1)
  add_custom_command(OUTPUT ${_man}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    # No locale of the machine's in the page; the program's own help is English.
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${VELORA_HELP2MAN} --no-info --no-discard-stderr
            --name "a beginner's 9-week interval running coach" --section 1
            --include ${PROJECT_SOURCE_DIR}/desktop/share/velora.h2m --output ${_man} $<TARGET_FILE:velora>
    DEPENDS velora ${PROJECT_SOURCE_DIR}/desktop/share/velora.h2m
    COMMENT "Making the man page from velora --help"
    VERBATIM)
  add_custom_target(velora_man ALL DEPENDS ${_man})
  # Optional: a build of the velora target alone has no page yet.
  install(FILES ${_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 OPTIONAL)
else()
  message(STATUS "help2man not found: no man page (tools/install-deps.sh installs it)")
endif()
