# bash completion for tavrelcod-cli                        -*- shell-script -*-
#
# The options come from the tool's own --help, read afresh at each
# completion, so that the completion knows what the installed tool knows.
# An option's values are the words that --help lists under it, each with
# its description (the formats under --format), or the ones that its value
# name spells out (--display=cyrillic|a02|a00), or the few known below; an
# option whose value is a FILE completes file names.

# Reads the --help of command $1 into the caller's arrays: _tcli_opts, every
# option; _tcli_takes, option -> value name, for those that take a value;
# _tcli_long, short option -> the long one on its line; _tcli_values, long
# option -> the values that --help lists.
_tavrelcod_cli_read_help()
{
    local line spelling part name arg long="" in_block=false
    local option_re='^[[:space:]]+(-[^[:space:]].*)$'
    local value_re='^[[:space:]]{8,}([a-z0-9][a-z0-9_.-]*)[[:space:]]{2,}[^[:space:]]'
    local -a parts names
    while IFS= read -r line; do
        if [[ $line =~ $option_re ]]; then
            # The option's spelling ends where two spaces start its text.
            spelling=${BASH_REMATCH[1]%%  *}
            long="" arg="" names=()
            IFS=',' read -ra parts <<<"$spelling"
            for part in "${parts[@]}"; do
                part=${part# }
                name=${part%%[= []*}
                [[ $name == -?* ]] || continue
                names+=("$name")
                [[ $name == --* ]] && long=$name
                case $part in
                    *\[=*) ;; # an optional value is never completed
                    *=* | *\ *) arg=${part#"$name"} arg=${arg#[= ]} ;;
                esac
            done
            for name in "${names[@]}"; do
                _tcli_opts+=("$name")
                [[ $arg ]] && _tcli_takes[$name]=$arg
                [[ $long && $name != --* ]] && _tcli_long[$name]=$long
            done
            [[ $long && $arg == *\|* ]] && _tcli_values[$long]=${arg//|/ }
            in_block=true
        elif $in_block && [[ $line =~ $value_re ]]; then
            [[ $long && $arg ]] && _tcli_values[$long]+=" ${BASH_REMATCH[1]}"
        elif [[ ! $line =~ ^[[:space:]]{8,} ]]; then
            in_block=false
        fi
    done < <(LC_ALL=C "$1" --help 2>/dev/null)
}

# Sets COMPREPLY to the words after $1 and $2 that start with $2, each
# prefixed with $1. The words are compared as they are: compgen -W would
# expand them, and a word of --help such as $(...) would run.
_tavrelcod_cli_match()
{
    local prefix=$1 cur=$2 word
    shift 2
    COMPREPLY=()
    for word in "$@"; do
        [[ $word == "$cur"* ]] && COMPREPLY+=("$prefix$word")
    done
}

# The long option that $1 names, perhaps shortened as the tool allows, or
# nothing when it names none or several.
_tavrelcod_cli_resolve()
{
    local name found=""
    for name in "${_tcli_opts[@]}"; do
        [[ $name == --* && $name == "$1"* ]] || continue
        [[ $name == "$1" ]] && { found=$name; break; }
        [[ $found ]] && return
        found=$name
    done
    printf '%s' "$found"
}

# Completes the value of option $1 (-f, --format) from the word $2, each
# candidate prefixed with $3 (for a value attached to a short option).
_tavrelcod_cli_value()
{
    local long=${_tcli_long[$1]-$1} values
    local -a words
    values=${_tcli_values[$long]-}
    if [[ -z $values ]]; then
        case $long in
            --from) values="utf-8 windows-1251" ;;
            --display) values="cyrillic a02 a00" ;;
            --reserve-slots) values="0 1 2 3 4 5 6 7" ;;
        esac
    fi
    if [[ $values ]]; then
        read -ra words <<<"$values"
        _tavrelcod_cli_match "$3" "$2" "${words[@]}"
    elif [[ ${_tcli_takes[$1]-} == FILE ]]; then
        local cur=$2
        _filedir
        [[ $3 ]] && COMPREPLY=("${COMPREPLY[@]/#/$3}")
    fi
}

_tavrelcod_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    local cmd=${words[0]}
    __expand_tilde_by_ref cmd
    local -a _tcli_opts=()
    local -A _tcli_takes=() _tcli_long=() _tcli_values=()
    _tavrelcod_cli_read_help "$cmd"
    ((${#_tcli_opts[@]})) || return

    # After --, every word is a line of text.
    local i
    for ((i = 1; i < cword; i++)); do
        [[ ${words[i]} == -- ]] && return
    done

    # The value of the option before: --format hex, --format=hex, --form hex,
    # -f hex, and -lf hex, where the last option of the bundle takes it.
    local option=""
    if [[ $prev == --?* ]]; then
        option=$(_tavrelcod_cli_resolve "$prev")
    elif [[ $prev == -[!-]* ]]; then
        option=-${prev: -1}
        for ((i = 1; i < ${#prev} - 1; i++)); do
            # An earlier option of the bundle that takes a value has the
            # rest of the word for it.
            [[ ${_tcli_takes[-${prev:i:1}]-} ]] && option=""
        done
    fi
    if [[ $option && ${_tcli_takes[$option]-} ]]; then
        _tavrelcod_cli_value "$option" "$cur" ""
        return
    fi
    $split && return

    # A value attached to a short option: -fhe, -lfhe.
    if [[ $cur == -[!-]?* ]]; then
        for ((i = 1; i < ${#cur} - 1; i++)); do
            if [[ ${_tcli_takes[-${cur:i:1}]-} ]]; then
                _tavrelcod_cli_value "-${cur:i:1}" "${cur:i+1}" "${cur:0:i+1}"
                return
            fi
        done
    fi

    if [[ $cur == -* ]]; then
        local -a offered=()
        local name
        for name in "${_tcli_opts[@]}"; do
            [[ $name == --* && ${_tcli_takes[$name]-} ]] && name+="="
            offered+=("$name")
        done
        _tavrelcod_cli_match "" "$cur" "${offered[@]}"
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    fi
    # A TEXT argument is a line of text, not a file: nothing to complete.
} &&
    complete -F _tavrelcod_cli tavrelcod-cli

# ex: filetype=sh
