# cmake -DIN=<file.gz> -DOUT=<file> -P Gunzip.cmake: decompresses one file.
find_program(GZIP_PROGRAM gzip REQUIRED)
execute_process(COMMAND ${GZIP_PROGRAM} -dc ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "Cannot decompress ${IN}")
endif()
