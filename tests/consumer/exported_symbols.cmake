# What an installed shared MervaneTabs exports, against what its installed headers mark for export:
#     include(exported_symbols.cmake)
#     exported_symbol_problems(PROBLEMS LIBRARY INCLUDE_DIR)
# sets PROBLEMS to one line for each symbol that no rule allows (empty when all are allowed).
#
# The allow-list follows the headers, so a new public class needs nothing here: a class or struct marked
# `class MERVANE_TABS_EXPORT Name` inside `namespace ns {` allows ns::Name (its vtable, its type information)
# and ns::Name::member, the members Qt's moc writes (staticMetaObject, qt_metacall, the signals) among them,
# but not a class nested in it (ns::Name::Private::...); a function marked `MERVANE_TABS_EXPORT ... name(`
# allows ns::name(...); `Q_NAMESPACE_EXPORT(MERVANE_TABS_EXPORT)` allows the namespace's ns::staticMetaObject.
# Beside them only these are allowed, none of them ours:
#   - weak copies (nm's W, V, u) of Qt's and the C++ library's inline code, which Qt's and libstdc++'s headers
#     give default visibility and an unoptimised build emits out of line: names that start with std::,
#     __gnu_cxx::, QtPrivate:: or a Qt class (QWidget::size() const, typeinfo for QObjectData) and mention
#     none of the library's inner namespaces;
#   - AddressSanitizer's ODR indicators (__odr_asan.NAME) of the names allowed above;
#   - the linker's own _edata, _end and __bss_start.

# The names a header marks for export, each with its namespace: "ns::Name;ns::other;...".
function(marked_names result header)
    file(STRINGS "${header}" lines)
    set(namespaces "")
    set(names "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^namespace ([A-Za-z_][A-Za-z_0-9]*) {")
            list(APPEND namespaces "${CMAKE_MATCH_1}")
            continue()
        elseif(line MATCHES "^} // namespace ")
            list(POP_BACK namespaces)
            continue()
        endif()
        list(JOIN namespaces "::" scope)
        if(NOT scope)
            continue()
        endif()
        if(line MATCHES "(class|struct) MERVANE_TABS_EXPORT ([A-Za-z_][A-Za-z_0-9]*)")
            list(APPEND names "${scope}::${CMAKE_MATCH_2}")
        elseif(line MATCHES "Q_NAMESPACE_EXPORT\\(MERVANE_TABS_EXPORT\\)")
            list(APPEND names "${scope}::staticMetaObject")
        elseif(line MATCHES "^ *MERVANE_TABS_EXPORT [^(]*[ *&]([A-Za-z_][A-Za-z_0-9]*)\\(")
            list(APPEND names "${scope}::${CMAKE_MATCH_1}")
        endif()
    endforeach()
    set(${result} "${names}" PARENT_SCOPE)
endfunction()

function(exported_symbol_problems result library include_dir)
    file(GLOB_RECURSE headers "${include_dir}/mervane/*.h")
    set(allowed "")
    foreach(header IN LISTS headers)
        marked_names(names "${header}")
        list(APPEND allowed ${names})
    endforeach()
    if(NOT allowed)
        set(${result} "\n  no installed header under ${include_dir}/mervane marks anything MERVANE_TABS_EXPORT"
            PARENT_SCOPE)
        return()
    endif()

    find_program(nm_tool nm)
    find_program(demangler c++filt)
    if(NOT nm_tool OR NOT demangler)
        set(${result} "\n  nm or c++filt is missing (package binutils)" PARENT_SCOPE)
        return()
    endif()
    execute_process(COMMAND "${nm_tool}" -D --defined-only "${library}"
                    COMMAND "${demangler}"
        RESULT_VARIABLE failed OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
    if(failed)
        set(${result} "\n  nm -D ${library} failed: ${errors}" PARENT_SCOPE)
        return()
    endif()

    set(problems "")
    string(REPLACE "\n" ";" symbols "${listing}")
    foreach(symbol IN LISTS symbols)
        # "ADDRESS TYPE NAME": the name, less the prefixes the compiler gives a class's tables and thunks.
        if(NOT symbol MATCHES "^[0-9a-fA-F]+ ([A-Za-z]) (.+)$")
            continue()
        endif()
        set(type "${CMAKE_MATCH_1}")
        set(name "${CMAKE_MATCH_2}")
        if(name MATCHES "^__odr_asan[.](_Z.+)$")
            execute_process(COMMAND "${demangler}" "${CMAKE_MATCH_1}" OUTPUT_VARIABLE name
                OUTPUT_STRIP_TRAILING_WHITESPACE)
        endif()
        string(REGEX REPLACE "^(vtable for |typeinfo for |typeinfo name for |VTT for |non-virtual thunk to |virtual thunk to |covariant return thunk to )"
            "" name "${name}")
        if(name MATCHES "^(_edata|_end|__bss_start)$")
            continue()
        endif()
        if(type MATCHES "^[WVu]$" AND name MATCHES "^(std::|__gnu_cxx::|QtPrivate::|Q[A-Z][A-Za-z0-9_]*(::|<|$))"
           AND NOT name MATCHES "(tabcontrol|iconimages)::")
            continue()
        endif()
        set(allowed_here FALSE)
        foreach(entry IN LISTS allowed)
            # The marked name itself, or a direct member of it: no further scope before the parameter list.
            if(name MATCHES "^${entry}(::[^:(]+)?(\\(.*)?$")
                set(allowed_here TRUE)
                break()
            endif()
        endforeach()
        if(NOT allowed_here)
            string(APPEND problems "\n  ${symbol}")
        endif()
    endforeach()
    set(${result} "${problems}" PARENT_SCOPE)
endfunction()
