# The resource folder the game reads (${BRILLORA_RES_DIR}), filled by brillora-pack at build time:
#   Data/Stage/N, Data/Stage/Item/*   from Assets/Data/Stage/A/ (packed with the stage password)
#   Table/<stem>                      from content/tables/<stem>.txt (packed with the tables' password)
#   settings.json                     copied from content/settings.json
#   Tutorial/tutorial.json            checked and copied from content/tutorial/tutorial.json
#   Sound/<name>.wav                  rendered from content/sounds.txt (the synthesiser's recipes)
#   Editor/palette                    copied from content/editor/palette.txt (the stage editor's palette)
# The test executables and the game depend on it, so tests can read packed files.

set(_res_settings ${PROJECT_SOURCE_DIR}/content/settings.json)
set(_res_stage_dir ${PROJECT_SOURCE_DIR}/Assets/Data/Stage/A)
file(GLOB_RECURSE _res_stage_sources CONFIGURE_DEPENDS ${_res_stage_dir}/*.txt)
file(GLOB _res_table_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/tables/*.txt)

set(_res_outputs ${BRILLORA_RES_DIR}/settings.json)
add_custom_command(
  OUTPUT ${BRILLORA_RES_DIR}/settings.json
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BRILLORA_RES_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${_res_settings} ${BRILLORA_RES_DIR}/settings.json
  DEPENDS ${_res_settings}
  COMMENT "Copying settings.json into the resource folder")

set(_res_palette ${PROJECT_SOURCE_DIR}/content/editor/palette.txt)
add_custom_command(
  OUTPUT ${BRILLORA_RES_DIR}/Editor/palette
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BRILLORA_RES_DIR}/Editor
  COMMAND ${CMAKE_COMMAND} -E copy ${_res_palette} ${BRILLORA_RES_DIR}/Editor/palette
  DEPENDS ${_res_palette}
  COMMENT "Copying the editor's palette into the resource folder")
list(APPEND _res_outputs ${BRILLORA_RES_DIR}/Editor/palette)

# The clips are made once here, not at every start of the game.
set(_res_sound_stamp ${CMAKE_BINARY_DIR}/CMakeFiles/resources-sounds.stamp)
add_custom_command(
  OUTPUT ${_res_sound_stamp}
  COMMAND brillora-pack sounds ${PROJECT_SOURCE_DIR}/content/sounds.txt ${BRILLORA_RES_DIR}/Sound
  COMMAND ${CMAKE_COMMAND} -E touch ${_res_sound_stamp}
  DEPENDS brillora-pack ${PROJECT_SOURCE_DIR}/content/sounds.txt
  COMMENT "Rendering the sound clips into the resource folder"
  VERBATIM)
list(APPEND _res_outputs ${_res_sound_stamp})

# One stamp for the whole stage tree: the packer checks every file and packs them together.
set(_res_stage_stamp ${CMAKE_BINARY_DIR}/CMakeFiles/resources-stages.stamp)
add_custom_command(
  OUTPUT ${_res_stage_stamp}
  COMMAND brillora-pack --settings ${_res_settings} tree ${_res_stage_dir} ${BRILLORA_RES_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${_res_stage_stamp}
  DEPENDS brillora-pack ${_res_stage_sources} ${_res_settings}
  COMMENT "Packing the stage files into the resource folder"
  VERBATIM)
list(APPEND _res_outputs ${_res_stage_stamp})

foreach(_src ${_res_table_sources})
  get_filename_component(_stem ${_src} NAME_WE)
  set(_out ${BRILLORA_RES_DIR}/Table/${_stem})
  add_custom_command(
    OUTPUT ${_out}
    COMMAND brillora-pack --settings ${_res_settings} table ${_src} ${_out}
    DEPENDS brillora-pack ${_src} ${_res_settings}
    COMMENT "Packing table ${_stem}"
    VERBATIM)
  list(APPEND _res_outputs ${_out})
endforeach()

# The tutorial pages, checked as the game reads them.
set(_res_tutorial ${PROJECT_SOURCE_DIR}/content/tutorial/tutorial.json)
add_custom_command(
  OUTPUT ${BRILLORA_RES_DIR}/Tutorial/tutorial.json
  COMMAND brillora-pack check ${_res_tutorial}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BRILLORA_RES_DIR}/Tutorial
  COMMAND ${CMAKE_COMMAND} -E copy ${_res_tutorial} ${BRILLORA_RES_DIR}/Tutorial/tutorial.json
  DEPENDS brillora-pack ${_res_tutorial}
  COMMENT "Checking and copying the tutorial pages"
  VERBATIM)
list(APPEND _res_outputs ${BRILLORA_RES_DIR}/Tutorial/tutorial.json)

add_custom_target(resources ALL DEPENDS ${_res_outputs})

# The tests and the game are defined later in the tree; wire them up once every target exists.
function(brillora_resources_wire)
  foreach(_target frame_tests tools_tests host_io_tests host_audio_tests board_tests editor_tests brillora brillora-sim brillora_bench)
    if(TARGET ${_target})
      add_dependencies(${_target} resources)
    endif()
  endforeach()
  if(TARGET tools_tests)
    add_dependencies(tools_tests brillora-pack)
    target_compile_definitions(tools_tests PRIVATE BRILLORA_PACK="$<TARGET_FILE:brillora-pack>")
  endif()
  if(TARGET tools_tests AND TARGET brillora-sim)
    add_dependencies(tools_tests brillora-sim)
    target_compile_definitions(tools_tests PRIVATE BRILLORA_SIM="$<TARGET_FILE:brillora-sim>")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL brillora_resources_wire)
