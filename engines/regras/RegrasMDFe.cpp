/*
 * Holds the MDF-e's rejection rules as a table of code, message and predicate; a predicate that
 * answers true means the manifest breaks the rule. The predicates read the document and the call's
 * context and keep no state. Duplicity, which needs the authority's own records, sits in a second
 * table with no predicate.
 */
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeUtil.h"
#include "engines/regras/RegrasApoio.h"
#include "engines/regras/RegrasNFe.h"

namespace dfe::regras {

using namespace apoio;

namespace tabela_mdfe {

std::string ChaveComposta(D d) {
  const std::string dhEmi = Ide(d, "dhEmi");
  // "2025-03-10T08:00:00" gives "2503". A date too short to cut leaves the part empty, so the
  // result falls four characters short of the key's 43.
  const std::string aamm = dhEmi.size() >= 7 ? dhEmi.substr(2, 2) + dhEmi.substr(5, 2) : std::string();
  return Zeros(Ide(d, "cUF"), 2) + aamm +
         Zeros(qv::text::SemMascaraDocumento(DocumentoDe(d, "n:emit")), 14).substr(0, 14) + Zeros(Ide(d, "mod"), 2) +
         Zeros(Ide(d, "serie"), 3) + Zeros(Ide(d, "nMDF"), 9) + Ide(d, "tpEmis") + Zeros(Ide(d, "cMDF"), 8);
}

const std::vector<Regra> kRegras = {
    {897, "Rejeição: Código numérico em formato inválido", 0, nullptr,
     [](D d, C, No) { return !DFeUtil::ValidarCodigoDFe(d.Inteiro("n:ide/n:cMDF"), d.Inteiro("n:ide/n:nMDF"), 8); }},
    {252, "Rejeição: Tipo do ambiente do MDF-e difere do ambiente do Web Service", 0, nullptr,
     [](D d, C c, No) { return c.ambiente != 0 && d.Inteiro("n:ide/n:tpAmb") != c.ambiente; }},
    {226, "Rejeição: Código da UF do Emitente diverge da UF autorizadora", 0, nullptr,
     [](D d, C c, No) { return UFDoMunicipio(d.Inteiro("n:emit/n:enderEmit/n:cMun")) != UFAutorizadora(d, c); }},
    {247, "Rejeição: Sigla da UF do Emitente difere da UF do Web Service", 0, nullptr,
     [](D d, C c, No) {
       // The siglaUF of the context wins; the code of the authorising UF is translated when it is
       // empty.
       const std::string uf = !c.siglaUF.empty() ? c.siglaUF : dfeConversao::CUFtoUF(UFAutorizadora(d, c));
       return d.Texto("n:emit/n:enderEmit/n:UF") != uf;
     }},
    {227, "Rejeição: Chave de Acesso do Campo Id difere da concatenação dos campos correspondentes", 0, nullptr,
     [](D d, C, No) { return ChaveDoId(d).substr(0, 43) != ChaveComposta(d); }},
    {666, "Rejeição: Ano da chave de acesso é inferior a 2012", 0, nullptr,
     [](D d, C, No) {
       // The Id opens with "MDFe" and two digits of UF, so the year sits at position 6:
       // "MDFe3511..." reads "11" and fires. The size test must come first, since substr throws
       // when it starts past the end.
       const std::string id = d.Texto("@Id");
       return id.size() >= 8 && id.substr(6, 2) < "12";
     }},
    // An issuer carrying its own goods on its own road vehicle is no carrier: the manifest names none.
    {458, "Rejeição: Tipo de transportador (tpTransp) não deve ser preenchido", 0, nullptr,
     [](D d, C, No) {
       if (d.Versao() != 300 || !d.Tem("n:ide/n:tpTransp") || Ide(d, "tpEmit") != "2" || Ide(d, "modal") != "1")
         return false;
       // An owner written as zeros is none.
       const std::string dono = DocumentoDe(d, "n:infModal/n:rodo/n:veicTracao/n:prop");
       // An empty text also answers npos here, so a missing owner fires like one of zeros, and so
       // does an owner that is the issuer.
       return dono.find_first_not_of('0') == std::string::npos || dono == DocumentoDe(d, "n:emit");
     }},
};

const std::vector<RegraDeCadastro> kDeCadastro = {
    {204, "Rejeição: Duplicidade de MDF-e", "os MDF-e que a autoridade já recebeu"},
};

}  // namespace tabela_mdfe

const std::vector<Regra>& RegrasMDFe() { return tabela_mdfe::kRegras; }
const std::vector<RegraDeCadastro>& RegrasMDFeDeCadastro() { return tabela_mdfe::kDeCadastro; }

}  // namespace dfe::regras
