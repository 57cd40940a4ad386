# glyphomat_add_language(ID NAME name DATIVE dative ORDER order
#     [ONE_LETTER letters] [FOLD_MARKS]
#     [CORPUS fortune files...] [PROSE files...] [SENTENCES files...]
#     [WORDS word lists...] [FREQUENCIES lists...] [PAIRS lists...]
#     [NGRAMS weight words pairs trigrams [weight words pairs trigrams...]]
#     [CHART_FROM_CORPUS])
#
# Adds a language: its description (the menu's NAME, the caption's
# "Häufigkeit im DATIVE", the frequency ORDER of Zählen, its words of one
# letter, whether letters with marks read as their base letters) and its
# tables, counted at build time from its training text. The order of the
# calls is the menu's. NGRAMS names the word n-gram counts of large
# corpora (data/ngrams), each corpus's words, pairs and trigrams weighing
# `weight` times their counts.
function(glyphomat_add_language id)
    cmake_parse_arguments(L "FOLD_MARKS;CHART_FROM_CORPUS" "NAME;DATIVE;ORDER;ONE_LETTER"
                          "CORPUS;PROSE;SENTENCES;WORDS;FREQUENCIES;PAIRS;NGRAMS" ${ARGN})
    set(dir ${CMAKE_CURRENT_BINARY_DIR})
    # Packed sources are unpacked at configure time: the generators read text.
    set(unpacked_lists)
    foreach(kind FREQUENCIES SENTENCES NGRAMS)
        set(files)
        foreach(file ${L_${kind}})
            if(file MATCHES "\\.gz$")
                get_filename_component(name ${file} NAME)
                string(REGEX REPLACE "\\.(tsv|txt)?\\.?gz$" "" name ${name})
                set(plain ${dir}/${id}-${name}.txt)
                set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
                if(NOT EXISTS ${plain} OR ${file} IS_NEWER_THAN ${plain})
                    execute_process(COMMAND gzip -dc ${file} OUTPUT_FILE ${plain}
                                    RESULT_VARIABLE failed)
                    if(failed)
                        file(REMOVE ${plain})
                        message(FATAL_ERROR "Cannot unpack ${file}")
                    endif()
                endif()
                list(APPEND files ${plain})
            else()
                list(APPEND files ${file})
            endif()
        endforeach()
        set(L_${kind} ${files})
    endforeach()

    set(missing FALSE)
    set(ngram_files)
    set(ngram_args ${L_NGRAMS})
    while(ngram_args)
        list(LENGTH ngram_args left)
        if(left LESS 4)
            message(FATAL_ERROR "${id}: NGRAMS takes a weight and files of words, pairs and trigrams")
        endif()
        list(SUBLIST ngram_args 1 3 files)
        list(APPEND ngram_files ${files})
        list(REMOVE_AT ngram_args 0 1 2 3)
    endwhile()
    foreach(file ${L_CORPUS} ${L_PROSE} ${L_SENTENCES} ${L_WORDS} ${L_FREQUENCIES} ${L_PAIRS}
            ${ngram_files})
        if(NOT EXISTS ${file})
            set(missing TRUE)
            message(WARNING "${id}: ${file} is missing: its tables cannot be built; "
                            "run scripts/install-deps")
        endif()
    endforeach()
    if(NOT L_CORPUS AND NOT L_PROSE AND NOT L_SENTENCES)
        message(FATAL_ERROR "${id}: no training text")
    endif()

    set(options)
    if(L_FOLD_MARKS)
        list(APPEND options --fold-marks)
    endif()
    set(text ${L_CORPUS})
    if(L_PROSE)
        list(APPEND text --prose ${L_PROSE})
    endif()
    if(L_SENTENCES)
        list(APPEND text --sentences ${L_SENTENCES})
    endif()
    set(words)
    if(L_WORDS)
        set(words --words ${L_WORDS})
    endif()
    set(lists)
    if(L_FREQUENCIES)
        list(APPEND lists --frequencies ${L_FREQUENCIES} --list-weight ${GLYPHOMAT_LIST_WEIGHT})
    endif()
    if(L_ONE_LETTER)
        list(APPEND lists --one-letter-words ${L_ONE_LETTER})
    endif()
    if(L_PAIRS)
        list(APPEND lists --pairs ${L_PAIRS} --pair-weight ${GLYPHOMAT_PAIR_WEIGHT})
    endif()
    # One run writes all four tables: the letter models and the known words
    # from the running text and the word lists, the word model and the words
    # by pattern from the frequency and pair lists too, the chart from what
    # the letter models read or, for German and English, the fortunes alone.
    string(SUBSTRING ${id} 0 1 first)
    string(SUBSTRING ${id} 1 -1 rest)
    string(TOUPPER ${first} first)
    set(tables ${dir}/${id}.glm)
    set(chart ${dir}/ChartFrequencies${first}${rest}.inc)
    set(patterns ${dir}/${id}.words)
    set(word_model ${dir}/${id}.gwm)
    set(chart_option)
    if(L_CHART_FROM_CORPUS)
        set(chart_option --chart-from-corpus)
    endif()
    if(missing)
        set(run ${CMAKE_COMMAND} -E echo "The training texts of ${id} are missing: run scripts/install-deps"
            COMMAND ${CMAKE_COMMAND} -E false)
    else()
        set(run make_language_tables ${tables} ${chart} ${patterns} ${word_model} ${chart_option}
            ${text} ${lists} ${words} ${options})
    endif()
    add_custom_command(
        OUTPUT ${tables} ${chart} ${patterns} ${word_model}
        COMMAND ${run}
        DEPENDS make_language_tables ${L_CORPUS} ${L_PROSE} ${L_SENTENCES} ${L_WORDS}
                ${L_FREQUENCIES} ${L_PAIRS}
        COMMENT "Counting the tables of ${id}"
        VERBATIM)
    set(ngrams ${dir}/${id}.gwn)
    add_custom_command(
        OUTPUT ${ngrams}
        COMMAND make_word_ngrams ${ngrams} ${L_NGRAMS}
        DEPENDS make_word_ngrams ${ngram_files}
        COMMENT "Reading the word n-grams of ${id}"
        VERBATIM)

    set(folds false)
    if(L_FOLD_MARKS)
        set(folds true)
    endif()
    string(LENGTH "${L_ORDER}" order_length)
    if(NOT order_length EQUAL 26)
        message(FATAL_ERROR "${id}: the frequency order must hold the 26 capitals")
    endif()
    set_property(GLOBAL APPEND PROPERTY GLYPHOMAT_LANGUAGE_IDS ${id})
    set_property(GLOBAL APPEND PROPERTY GLYPHOMAT_LANGUAGE_FILES ${tables} ${chart} ${patterns} ${word_model} ${ngrams})
    set_property(GLOBAL APPEND_STRING PROPERTY GLYPHOMAT_LANGUAGE_LIST
        "GLYPHOMAT_LANGUAGE(${id}, u\"${L_NAME}\", u\"${L_DATIVE}\", \"${L_ORDER}\", \"${L_ONE_LETTER}\", ${folds}, \"${tables}\", \"${patterns}\", \"${word_model}\", \"${ngrams}\")\n")
    set_property(GLOBAL APPEND_STRING PROPERTY GLYPHOMAT_LANGUAGE_CHARTS
        "namespace chart_${id} {\n#include \"${chart}\"\n} // namespace chart_${id}\n")
endfunction()

# After the last language: the list the program is built with.
function(glyphomat_write_language_list)
    get_property(list GLOBAL PROPERTY GLYPHOMAT_LANGUAGE_LIST)
    get_property(charts GLOBAL PROPERTY GLYPHOMAT_LANGUAGE_CHARTS)
    get_property(ids GLOBAL PROPERTY GLYPHOMAT_LANGUAGE_IDS)
    set(chart_list)
    foreach(id ${ids})
        string(APPEND chart_list "GLYPHOMAT_CHART(${id})\n")
    endforeach()
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/LanguageList.inc CONTENT "${list}" @ONLY)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/LanguageCharts.inc
         CONTENT "${charts}" @ONLY)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/LanguageChartList.inc
         CONTENT "${chart_list}" @ONLY)
endfunction()
