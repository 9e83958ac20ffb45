/*
 * Maps the code of a nature of operation to the text printed for it. The data is one constant
 * array of code and text pairs, and the lookup walks it from the start until a code equals the one
 * asked for. Both work on views of string literals, so nothing is allocated and a returned text
 * stays valid for the whole run. Being constexpr, the lookup can also be evaluated at compile
 * time.
 */
#pragma once
// The printed descriptions of the natures of operation, the same for both NFS-e engines: each keyed by
// the code the layouts write for its nature ("1", "51", "991"). The leading numbers of the texts are the
// layouts' own and do not always match the code. Constant data: any thread may read it.

#include <array>
#include <string_view>

namespace nfse::common {

// Both members are views and own nothing. A row must point at text that outlives the array, as
// string literals do; a view of a temporary string would be left dangling.
struct DescricaoNatureza {
  // The key is text and is matched as text, not as a number: "1" and "01" are different keys.
  std::string_view codigo;
  // Printed as it stands, with its own leading number. That number cannot serve as the key: the
  // text of "52" starts with 9, and that of "114" with 104.
  std::string_view texto;
};

// Being inline, the array is one object shared by every source file that includes this header. The
// declared size has to follow the rows: one row too many does not compile, while one too few
// leaves an element with an empty code and text. Codes must stay unique, because a second row with
// the same code would never be reached. A long text may be split into adjacent literals, which the
// compiler joins with nothing between them, so the space at the break belongs inside one of them.
inline constexpr std::array<DescricaoNatureza, 62> kDescricoesNatureza{{
    {"1", "1 - Tributação no município"},
    {"2", "2 - Tributação fora do município"},
    {"3", "3 - Isenção"},
    {"4", "4 - Imune"},
    {"5", "5 - Exigibilidade susp. por decisão judicial"},
    {"6", "6 - Exigibilidade susp. por proced. adm."},
    {"51", "5.1 - Tributação No Município com retenção de ISS"},
    {"52", "9 - Tributação No Município Sem Retenção de ISS"},
    {"58", "5.8 - Não tributável"},
    {"59", "7 - Simples Nacional (Dentro Estado)"},
    {"61", "6.1 - Tributação No Município Com Retenção de ISS"},
    {"62", "6.2 - Tributação No Município Sem Retenção de ISS"},
    {"63", "6.3 - Tributação fora do município com retenção de ISS"},
    {"64", "6.4 - Tributação fora do município sem retenção de ISS"},
    {"68", "6.8 - Não tributável"},
    {"69", "8 - Simples Nacional (Fora Estado)"},
    {"78", "7.8 - Não tributável"},
    {"79", "7.9 - Imposto recolhido pelo regime único de arrecadação"},
    {"101", "101 - ISS devido no município"},
    {"103", "103 - ISENTO"},
    {"106", "106 - ISS FIXO"},
    {"107", "107 - ISS devido para o Município (Simples Nacional)"},
    {"108", "108 - ISS devido para outro Município (Simples Nacional)"},
    {"110", "110 - ISS retido pelo tomador devido para outros municípios (Simples Nacional)"},
    {"111", "111 - ISS RECOLHIDO NO PROJETO"},
    {"112", "112 - ISS NÃO TRIBUTÁVEL"},
    {"113", "113 - Nota Eletrônica Avulsa"},
    {"114", "104 - ISS devido para origem prestado outro Município"},
    {"115", "115 - ISS devido para município, prestado em outro município"},
    {"121", "121 - ISS Fixo (Sociedade de Profissionais)"},
    {"201", "201 - ISS retido pelo tomador ou intermediário do serviço"},
    {"301", "301 - Operação imune, isenta ou não tributada"},
    {"501", "501 - ISS devido no município (Simples Nacional)"},
    {"511", "511 - Prestação de serviço no município - iss mensal sem retenção na fonte"},
    {"512", "512 - Prestação de serviço no município - iss mensal com retenção na fonte"},
    {"515", "515 - Prestação de serviço iss distribuído por rateio com retenção na fonte"},
    {"521", "521 - Construção civil - no município - iss mensal sem retenção na fonte"},
    {"522", "522 - Construção civil - no município - iss mensal com retenção na fonte"},
    {"539", "539 - Prestação de serviço - recolhimento antecipado"},
    {"541", "541 - MEI (Simples Nacional)"},
    {"549", "549 - Prestação de serviço - isento ou imune - não tributável"},
    {"601", "601 - ISS retido pelo tomador ou intermediário do serviço (Simples Nacional)"},
    {"611", "611 - Prestação de serviço em outro município - iss mensal sem retenção na fonte"},
    {"612", "612 - Prestação de serviço em outro município - iss mensal com retenção na fonte"},
    {"613", "613 - Prestação de serviço em outro município - iss mensal devido no local da prestação"},
    {"615", "615 - Prestação de serviço em outro município - devido em outro município - sem retenção na fonte"},
    {"621", "621 - Construção civil - outro município - iss mensal sem retenção na fonte"},
    {"622", "622 - Construção civil - em outro município - iss mensal com retenção na fonte"},
    {"701", "701 - Operação imune, isenta ou não tributada (Simples Nacional)"},
    {"711", "711 - Prestação de serviço para o exterior - iss mensal sem retenção na fonte"},
    {"712", "712 - Prestação de serviço para o exterior - iss mensal com retenção na fonte"},
    {"901", "901 - ISS retido ou sujeito à substituição tributária devido no município"},
    {"902", "902 - ISS retido ou sujeito à substituição tributária devido para outro município"},
    {"911", "911 - Prestação de serviço não enquadrada nas situações anteriores - sem retenção"},
    {"912", "912 - Prestação de serviço não enquadrada nas situações anteriores - com retenção"},
    {"921", "921 - ISS a ser recolhido pelo prestador do serviço"},
    {"931", "931 - Serviço imune, isento ou não tributado"},
    {"951", "951 - ISS retido ou sujeito à substituição tributária no município (prestador optante pelo Simples "
     "Nacional)"},
    {"952", "952 - ISS retido ou sujeito à substituição tributária, devido para outro município (prestador optante "
     "pelo Simples"},
    {"971", "971 - ISS a ser recolhido pelo prestador do serviço (prestador optante pelo Simples Nacional)"},
    {"981", "981 - Serviço imune, isento ou não tributado (prestador optante pelo Simples Nacional)"},
    {"991", "991 - Nota Fiscal de Serviços Avulsa (ISS pago antecipadamente pelo prestador)"},
}};

// The description of a nature's code; the empty text for a code without one.
constexpr std::string_view DescricaoDaNatureza(std::string_view codigo) {
  // The whole code has to match, so "1" does not stop at "101", and "5.1" finds nothing although
  // the text of "51" begins with it. Blanks are not trimmed either: "51 " has no description.
  for (const auto& d : kDescricoesNatureza)
    if (d.codigo == codigo) return d.texto;
  // An unknown code is not an error here. The result is a default view, whose size is 0 and whose
  // data() is null, so a caller should test empty() before handing the pointer to anything that
  // expects a C string.
  return {};
}

}  // namespace nfse::common
