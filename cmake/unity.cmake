# Batched compilation. Most of a file's compile time goes to the headers it
# shares with its neighbours (the standard library, the toolkit, gtest) and to
# the inline code they generate; a batch of files compiled as one unit reads
# and generates those once. lanyu_add_sources(target files...) adds the files
# to the target in batches of LANYU_UNITY_BATCH:
#   - a batch never crosses a folder, so a new file shifts only the batches of
#     its own folder and the compiler cache keeps the rest (a caller may
#     pool the files of several small folders: LANYU_UNITY_POOL names the
#     pool like a folder from the source root, and its batches cross them);
#   - a batch includes its files by a path relative to the batch file, so two
#     checkouts with their build folders in the same place write the same
#     batches and share the compiler cache (CMake's own unity build writes
#     absolute paths);
#   - a file listed in cmake/unity-exclude.txt, or carrying its own compile
#     definitions or options, is compiled alone. A file whose internal names
#     (anonymous namespace, static) clash with a neighbour's in its batch is
#     either given distinct names or listed there.
# A batch file carries the folder of its files (source property LANYU_FOLDER,
# relative to the source root), so that options can be given by folder.
# LANYU_UNITY=OFF compiles every file alone, as before.

option(LANYU_UNITY "Compile the sources in batches of files" ON)
set(LANYU_UNITY_BATCH 8 CACHE STRING "Files per batch of a batched build")
# Much of a batch's time goes to the headers its files share and to the
# inline code they generate, which a larger batch reads and compiles once:
# every build compiles the client's library in batches of 48, the same
# batches in the sanitized and the optimised builds (at full optimisation
# batches of 24 took a sixth less compile time than batches of 8; in the
# sanitized build the 39 files of one -Og folder took 83 processor seconds
# as one batch, 110 as batches of 24 and 15, about 150 as batches of 8).
# A change to one file recompiles its whole batch: a minute of one core in
# the sanitized build. A caller sets LANYU_BATCH_SIZE to give
# lanyu_add_sources another size than LANYU_UNITY_BATCH;
# `scripts/check-batches` checks the batches of a configured folder.
# (A new name: build folders kept the sizes of the old variables, 8 and 24
# in the sanitized build, in their caches.)
set(LANYU_CLIENT_UNITY_BATCH 48 CACHE STRING "Files per batch of the client's library in a batched build")
# The tests' own code (the test programs, unoptimised, and the tools they
# play against) compiles without the sanitizers: most of a batch's time
# there goes to reading the headers its files share (gtest's, the
# client's), so their batches are larger. The test programs' batches of 8
# took 1.8 times the compile time of batches of 32 (1.35 times that of
# batches of 16); the tools, at -O1, compile in batches of 16 (half the
# compile time of batches of 8 in a cold build).
set(LANYU_TEST_UNITY_BATCH 32 CACHE STRING "Files per batch of the test programs in a batched build")
set(LANYU_TOOL_UNITY_BATCH 16 CACHE STRING "Files per batch of the tools in a batched build")

# The paths of a list file (one a line from the source root, `#` starting a
# comment line), made absolute, into the variable `out`.
function(lanyu_read_path_list file out)
  file(STRINGS ${file} lines)
  set(paths "")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line AND NOT line MATCHES "^#")
      list(APPEND paths ${CMAKE_SOURCE_DIR}/${line})
    endif()
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

lanyu_read_path_list(${CMAKE_SOURCE_DIR}/cmake/unity-exclude.txt LANYU_UNITY_EXCLUDE)

# Folders whose subfolders share batches: the small folders of the shell, the
# toolkit, the connection, the games, the messages, the screen's own windows,
# the items and the battle (two to thirty files each) compile as a few
# batches instead of one or two each (the shell's 59 files as two batches
# instead of nine, the messages' 87 as two instead of fourteen). Paths from the source root, one a line (cmake/unity-pools.txt); the
# files below such a folder must keep their internal names apart, and share
# the compile options given by folder (CMakeLists.txt).
# A change to either list configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/unity-pools.txt
                                                               ${CMAKE_SOURCE_DIR}/cmake/unity-exclude.txt)
lanyu_read_path_list(${CMAKE_SOURCE_DIR}/cmake/unity-pools.txt LANYU_UNITY_POOLS)

function(lanyu_add_sources target)
  if(NOT LANYU_UNITY)
    target_sources(${target} PRIVATE ${ARGN})
    return()
  endif()
  set(size ${LANYU_UNITY_BATCH})
  if(LANYU_BATCH_SIZE)
    set(size ${LANYU_BATCH_SIZE})
  endif()
  set(folders "")
  foreach(f ${ARGN})
    get_source_file_property(defs ${f} COMPILE_DEFINITIONS)
    get_source_file_property(opts ${f} COMPILE_OPTIONS)
    if(NOT f MATCHES "[.]cpp$" OR f IN_LIST LANYU_UNITY_EXCLUDE OR defs OR opts)
      target_sources(${target} PRIVATE ${f})
      continue()
    endif()
    get_filename_component(dir ${f} DIRECTORY)
    if(LANYU_UNITY_POOL)
      set(dir ${CMAKE_SOURCE_DIR}/${LANYU_UNITY_POOL})
    else()
      foreach(pool ${LANYU_UNITY_POOLS})
        if(dir STREQUAL pool OR dir MATCHES "^${pool}/")
          set(dir ${pool})
        endif()
      endforeach()
    endif()
    string(MAKE_C_IDENTIFIER "${dir}" key)
    if(NOT key IN_LIST folders)
      list(APPEND folders ${key})
      set(dir_${key} ${dir})
      set(files_${key} "")
    endif()
    list(APPEND files_${key} ${f})
  endforeach()
  # LANYU_UNITY_DIR names the batches' folder in place of the target: the
  # folders of unit tests keep the batches (and the compiler cache's entries)
  # they had as programs of their own.
  set(out ${CMAKE_CURRENT_BINARY_DIR}/unity/${target})
  if(LANYU_UNITY_DIR)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/unity/${LANYU_UNITY_DIR})
  endif()
  foreach(key ${folders})
    list(SORT files_${key})
    file(RELATIVE_PATH rel_dir ${CMAKE_SOURCE_DIR} ${dir_${key}})
    string(MAKE_C_IDENTIFIER "${rel_dir}" name)
    list(LENGTH files_${key} n)
    if(n EQUAL 1)
      target_sources(${target} PRIVATE ${files_${key}})
      continue()
    endif()
    # With LANYU_UNITY_EVEN the folder's files are shared out evenly over the
    # fewest batches of at most the size (51 files in batches of 48 make 26
    # and 25, not 48 and 3): a small remainder compiles the shared headers
    # for a few files, and a long batch can be left alone on a core at the
    # end of the build. Without it each batch fills up in turn (a caller
    # whose batches have not been checked for clashing names that way).
    set(this_size ${size})
    set(longer -1)
    if(LANYU_UNITY_EVEN)
      math(EXPR batches "(${n} + ${size} - 1) / ${size}")
      math(EXPR fill "${n} / ${batches}")
      math(EXPR longer "${n} % ${batches}")
      set(this_size ${fill})
      if(longer GREATER 0)
        math(EXPR this_size "${fill} + 1")
      endif()
    endif()
    set(batch 0)
    set(count 0)
    set(content "")
    foreach(f ${files_${key}})
      set(last ${f})
      file(RELATIVE_PATH rel ${out} ${f})
      string(APPEND content "#include \"${rel}\"\n")
      math(EXPR count "${count} + 1")
      if(count EQUAL this_size)
        file(CONFIGURE OUTPUT ${out}/${name}_${batch}.cpp CONTENT "${content}" @ONLY)
        target_sources(${target} PRIVATE ${out}/${name}_${batch}.cpp)
        set_source_files_properties(${out}/${name}_${batch}.cpp PROPERTIES LANYU_FOLDER ${rel_dir})
        math(EXPR batch "${batch} + 1")
        set(count 0)
        set(content "")
        if(batch EQUAL longer)
          set(this_size ${fill})
        endif()
      endif()
    endforeach()
    if(count EQUAL 1)
      target_sources(${target} PRIVATE ${last})
    elseif(count GREATER 1)
      file(CONFIGURE OUTPUT ${out}/${name}_${batch}.cpp CONTENT "${content}" @ONLY)
      target_sources(${target} PRIVATE ${out}/${name}_${batch}.cpp)
      set_source_files_properties(${out}/${name}_${batch}.cpp PROPERTIES LANYU_FOLDER ${rel_dir})
    endif()
  endforeach()
endfunction()
