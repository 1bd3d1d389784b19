# bash completion for vantor-cli. The subcommands and their options are read from the program's
# own --help, so they cannot drift from it; file names are offered by the kind each subcommand
# reads (any case: a.NPK as well as a.npk), and folders to walk into.

_vantor_cli_kinds() {
    case $1 in
        list | remove | rename | move | blank | convert | sort-avatar) echo 'npk|mpl' ;;
        merge) echo 'mpl' ;;
        add | replace) echo 'npk|mpl|img' ;;
        dds2png | png2dds) echo 'dds|png' ;;
        *) echo 'npk|mpl|img' ;;
    esac
}

_vantor_cli() {
    local cur prev words cword
    _init_completion || return
    local program=${words[0]}

    # The subcommand: the first word that is neither an option nor the value of --profile.
    local sub= i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --profile) ((i++)) ;;
            -*) ;;
            *) sub=${words[i]} && break ;;
        esac
    done

    case $prev in
        --profile) _filedir ini && return ;;
        --out | -o) _filedir && return ;;
    esac

    if [[ -z $sub ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version --profile' -- "$cur"))
        else
            local subcommands
            subcommands=$("$program" --help 2>/dev/null |
                sed -n '/^Subcommands:/,/^$/{/^  [a-z]/{s/^  \([a-z0-9-]*\).*/\1/;p}}')
            COMPREPLY=($(compgen -W "$subcommands" -- "$cur"))
        fi
        return
    fi

    if [[ $cur == -* ]]; then
        local options
        options=$("$program" "$sub" --help 2>/dev/null | grep -o -- '--[a-z][a-z0-9-]*' | sort -u)
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    [[ $sub == search ]] && _filedir -d && return
    local kinds
    kinds=$(_vantor_cli_kinds "$sub")
    # _filedir matches the extension in any case.
    _filedir "@($kinds)"
}
complete -F _vantor_cli vantor-cli
