# tavrelcod_check_kept(KEPT FRESH STALE_VAR): for the scripts that check a
# generated file kept in the tree against one written anew: sets STALE_VAR
# when they differ, having printed the difference (diff -u, where there is
# a diff) for the log.
function(tavrelcod_check_kept kept fresh stale_var)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${kept}" "${fresh}"
                  RESULT_VARIABLE differs)
  if(differs)
    find_program(diff NAMES diff)
    if(diff)
      execute_process(COMMAND "${diff}" -u "${kept}" "${fresh}")
    endif()
  endif()
  set(${stale_var} ${differs} PARENT_SCOPE)
endfunction()
