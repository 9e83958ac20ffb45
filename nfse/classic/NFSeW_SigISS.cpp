/*
 * Writes an RPS for SigISS as one "GerarNota" holding one "DescricaoRps", filled from two tables:
 * the provider's login and data, then the RPS itself. GerarXml sets up the generator on its own,
 * with its alerts, prefix, line break and decimal comma, before any field is written, and leaves
 * the verdict to ConcluirDocumento. The provider's municipality code changes only the line break;
 * the fields and their order are the same for all.
 */
#include "nfse/classic/NFSeW_SigISS.h"

#include "engines/core/DFeDateTime.h"
#include "platform/text/Texto.h"

#include <string_view>

namespace nfse::classic {

namespace {

using namespace dfeConversao;
using dfe::Variant;
using T = ProvedorTracos;
using qv::text::SoDigitos;

// The municipality whose RPS breaks lines with CR LF.
bool MunicipioEspecial(const TNFSe& n) { return n.Prestador.Endereco.CodigoMunicipio == "3127701"; }

// A type already in the note wins. Otherwise the document decides: none gives "1", 11 characters
// give "2", and 14 give "3" when provider and taker share the municipality or "4" when they do
// not. The length is that of the stored text, so the document is expected as bare digits; any
// other length gives an empty type.
std::string TipoDoTomador(const TNFSe& n) {
  const std::string& tipo = n.Tomador.IdentificacaoTomador.Tipo;
  const std::string& doc = n.Tomador.IdentificacaoTomador.CpfCnpj;
  if (!tipo.empty()) return tipo;
  if (doc.empty()) return "1";
  if (doc.size() == 11) return "2";
  // Both codes are cut to digits before the comparison, so punctuation in one of them does not
  // turn a local taker into an outside one.
  if (doc.size() == 14)
    return SoDigitos(n.Prestador.Endereco.CodigoMunicipio) == SoDigitos(n.Tomador.Endereco.CodigoMunicipio) ? "3" : "4";
  return {};
}

#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }
#define VAL(campo) V(n.Servico.Valores.campo)

// The ccm is the numeric Usuario turned into text. Tax number and password are required; the ccm
// and the Simples rate are optional.
const LinhaCampo kPrestadorSigIss[] = {
    {tcStr, "#01", "ccm", 1, 15, 0, V(std::to_string(n.Prestador.Usuario)), ""},
    {tcStr, "#02", "cnpj", 11, 14, 1, V(SoDigitos(n.Prestador.Cnpj)), ""},
    {tcStr, "#03", "senha", 1, 10, 1, V(n.Prestador.Senha), ""},
    // The accountant's registration and state are required, empty where the issuer has none.
    {tcStr, "#04", "crc", 1, 10, 1, V(n.Prestador.crc), ""},
    {tcStr, "#05", "crc_estado", 1, 2, 1, V(n.Prestador.crc_estado), ""},
    {tcDe4, "#06", "aliquota_simples", 1, 15, 0, VAL(AliquotaSN), ""},
};

// The first row adds a function of its own that returns 0 when the note has an id_sis_legado and
// -1 when that id is 0. The issue date is split over three fields and comes from DataEmissaoRps: 5
// March 2024 gives "05", "03" and "2024".
const LinhaCampo kDescricaoRps[] = {
    {tcStr, "#1", "id_sis_legado", 1, 15, 0, V(std::to_string(n.id_sis_legado)), "",
     [](const T&, const TNFSe& n) -> std::int16_t { return n.id_sis_legado != 0 ? 0 : -1; }},
    {tcStr, "#2", "servico", 1, 15, 1, V(SoDigitos(n.Servico.CodigoTributacaoMunicipio)), ""},
    {tcStr, "#2", "situacao", 1, 2, 1, V(n.Situacao), ""},
    {tcDe4, "#3", "valor", 1, 15, 1, VAL(ValorServicos), ""},
    {tcDe4, "#4", "base", 1, 15, 1, VAL(BaseCalculo), ""},
    {tcStr, "#5", "descricaoNF", 1, 150, 1, V(n.Servico.Discriminacao), ""},
    {tcStr, "#6", "tomador_tipo", 1, 1, 1, V(TipoDoTomador(n)), ""},
    {tcStr, "#7", "tomador_cnpj", 1, 15, 1, V(SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj)), ""},
    {tcStr, "#8", "tomador_email", 1, 100, 0, V(n.Tomador.Contato.Email), ""},
    {tcStr, "#9", "tomador_ie", 1, 15, 0, V(n.Tomador.IdentificacaoTomador.InscricaoEstadual), ""},
    {tcStr, "#10", "tomador_im", 1, 15, 0, V(n.Tomador.IdentificacaoTomador.InscricaoMunicipal), ""},
    {tcStr, "#11", "tomador_razao", 1, 100, 1, V(n.Tomador.RazaoSocial), ""},
    // The note knows the taker by its name alone, which stands for the trade name the schema requires.
    {tcStr, "#11", "tomador_fantasia", 1, 100, 1, V(n.Tomador.RazaoSocial), ""},
    {tcStr, "#12", "tomador_endereco", 1, 100, 1, V(n.Tomador.Endereco.Endereco), ""},
    {tcStr, "#13", "tomador_numero", 1, 10, 1, V(n.Tomador.Endereco.Numero), ""},
    {tcStr, "#13", "tomador_complemento", 1, 50, 0, V(n.Tomador.Endereco.Complemento), ""},
    {tcStr, "#14", "tomador_bairro", 1, 100, 1, V(n.Tomador.Endereco.Bairro), ""},
    {tcStr, "#15", "tomador_CEP", 1, 8, 1, V(SoDigitos(n.Tomador.Endereco.CEP)), ""},
    {tcStr, "#16", "tomador_cod_cidade", 1, 7, 1, V(SoDigitos(n.Tomador.Endereco.CodigoMunicipio)), ""},
    {tcStr, "#17", "tomador_fone", 1, 15, 0, V(n.Tomador.Contato.Telefone), ""},
    {tcStr, "#18", "rps_num", 1, 15, 0, V(SoDigitos(n.IdentificacaoRps.Numero)), ""},
    {tcStr, "#19", "rps_serie", 1, 3, 0, V(n.IdentificacaoRps.Serie), ""},
    {tcStr, "#20", "rps_dia", 1, 2, 0, V(dfe::FormatDateTime("dd", n.DataEmissaoRps)), ""},
    {tcStr, "#21", "rps_mes", 1, 2, 0, V(dfe::FormatDateTime("mm", n.DataEmissaoRps)), ""},
    {tcStr, "#22", "rps_ano", 1, 4, 0, V(dfe::FormatDateTime("yyyy", n.DataEmissaoRps)), ""},
    // Then, as SigISS's schema closes the RPS: the replaced RPS and the place of service (required, empty
    // where there are none), the withheld ISS and the federal withholdings.
    {tcStr, "#23", "rps_substituido", 0, 15, 1, V(SoDigitos(n.RpsSubstituido.Numero)), ""},
    {tcStr, "#23", "outro_municipio", 0, 7, 1, V(SoDigitos(n.Servico.CodigoMunicipio)), ""},
    {tcStr, "#23", "cod_outro_municipio", 0, 7, 1, V(SoDigitos(n.Servico.CodigoMunicipio)), ""},
    {tcDe4, "#23", "retencao_iss", 1, 15, 1, VAL(ValorIssRetido), ""},
    {tcDe4, "#25", "pis", 1, 15, 1, VAL(ValorPis), ""},
    {tcDe4, "#26", "cofins", 1, 15, 1, VAL(ValorCofins), ""},
    {tcDe4, "#23", "inss", 1, 15, 1, VAL(ValorInss), ""},
    {tcDe4, "#24", "irrf", 1, 15, 1, VAL(ValorIr), ""},
    {tcDe4, "#27", "csll", 1, 15, 1, VAL(ValorCsll), ""},
};

#undef VAL
#undef V

}  // namespace

// Fills the note's ID as well as the generator, so the note is changed by writing it.
bool TNFSeW_SigISS::GerarXml() {
  // Alerts and text of an earlier write are dropped first; otherwise they would mix with this RPS.
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Prefixo = Prefixo4;
  const bool especial = MunicipioEspecial(*NFSe);
  Gerador.Opcoes.QuebraLinha = especial ? std::string("\r\n") : QuebradeLinha;
  // Amounts and rates in this layout take a comma as decimal mark, so it must be set before the
  // tables are written.
  Gerador.Opcoes.DecimalChar = ',';

  const ProvedorTracos& t = TracosDoProvedor();
  Gerador.wGrupo("GerarNota");
  // Fifteen zeros are put in front and the last 15 characters kept, so the cut can never start
  // before the text does. Number "123" with series "A" gives "00000000000123A"; a longer
  // combination loses its leftmost characters.
  const std::string id = std::string(15, '0') + SoDigitos(NFSe->IdentificacaoRps.Numero) + NFSe->IdentificacaoRps.Serie;
  NFSe->InfID.ID = id.substr(id.size() - 15);
  // The provider's fields open the RPS, as SigISS's schema has them.
  Gerador.wGrupo("DescricaoRps");
  // Both tables go into the same group, and the provider's must come first.
  EscreverLinhas(Gerador, kPrestadorSigIss, *NFSe, t);
  EscreverLinhas(Gerador, kDescricaoRps, *NFSe, t);
  Gerador.wGrupo("/DescricaoRps");
  Gerador.wGrupo("/GerarNota");
  return ConcluirDocumento();
}

}  // namespace nfse::classic
