/*
 * Writes the "notaFiscal" document of one RPS: constant tables give the fields, and GerarXml puts
 * them between group tags in the order of the layout. Most values are plain reads of the note,
 * while small helpers decide the taker's city, the retention flag and whether the data of an
 * issued note appear. The service description is the one field written directly, because its text
 * must be changed with the writer's line-break setting, which a table row can't reach. All output
 * goes through the shared Gerador, whose text is cleared at the start of each run.
 */
#include "nfse/classic/NFSeW_Giap.h"

#include "nfse/classic/LeituraRegras.h"
#include "platform/text/Texto.h"

#include <string_view>

namespace nfse::classic {

namespace {

using namespace dfeConversao;
using dfe::Variant;
using T = ProvedorTracos;

// The result is used as a row's occurrence: 1 writes the field, -1 leaves it out. Text made only
// of spaces counts as empty.
std::int16_t SePreenchido(std::string_view s) { return qv::text::Apara(s).empty() ? -1 : 1; }

// Value functions take the note first and the traits second; the occurrence functions at the end
// of some rows take them the other way round.
#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }

// The system's fields carry neither alert ids nor descriptions.
const LinhaCampo kDadosPrestador[] = {
    {tcDatVcto, "", "dataEmissao", 1, 21, 1, V(n.DataEmissaoRps), ""},
    {tcStr, "", "im", 1, 11, 1, V(n.Prestador.InscricaoMunicipal), ""},
    {tcStr, "", "numeroRps", 1, 11, 1, V(n.IdentificacaoRps.Numero), ""},
    {tcStr, "", "numeroNota", 1, 11, 1, V(n.Numero), "", [](const T&, const TNFSe& n) { return SePreenchido(n.Numero); }},
    {tcStr, "", "codigoVerificacao", 1, 11, 1, V(n.CodigoVerificacao), "",
     [](const T&, const TNFSe& n) { return SePreenchido(n.CodigoVerificacao); }},
    {tcStr, "", "link", 1, 11, 1, V(n.Link), "", [](const T&, const TNFSe& n) { return SePreenchido(n.Link); }},
};

// Despite the group's name, these are the provider's address fields. The city is the name stored
// in the note, with no lookup by code as there is for the taker.
const LinhaCampo kDadosServico[] = {
    {tcStr, "", "bairro", 1, 25, 1, V(n.PrestadorServico.Endereco.Bairro), ""},
    {tcStr, "", "cep", 1, 9, 1, V(qv::text::SoDigitos(n.PrestadorServico.Endereco.CEP)), ""},
    {tcStr, "", "cidade", 1, 30, 1, V(n.PrestadorServico.Endereco.xMunicipio), ""},
    {tcStr, "", "complemento", 1, 30, 1, V(n.PrestadorServico.Endereco.Complemento), ""},
    {tcStr, "", "logradouro", 1, 50, 1, V(n.PrestadorServico.Endereco.Endereco), ""},
    {tcStr, "", "numero", 1, 10, 1, V(n.PrestadorServico.Endereco.Numero), ""},
    {tcStr, "", "pais", 1, 9, 1, V(n.PrestadorServico.Endereco.xPais), ""},
    {tcStr, "", "uf", 1, 2, 1, V(n.PrestadorServico.Endereco.UF), ""},
};

// A foreign taker ("9999999") names its own city; any other code is looked up, "name/UF".
std::string CidadeDoTomador(const TEndereco& e) {
  // The comparison is on the exact text, so the code must be stored without spaces or punctuation
  // to be recognised as foreign.
  if (e.CodigoMunicipio == "9999999") return e.xMunicipio;
  return pnfsConversao::CodigoIBGEToNomeUF(leitura::InteiroOuZero(e.CodigoMunicipio));
}

// tipoDoc is "F" only when the document has exactly 11 digits, the length of a CPF, after
// punctuation is removed. Everything else, a missing document included, gives "J".
const LinhaCampo kDadosTomador[] = {
    {tcStr, "", "bairro", 1, 50, 1, V(n.Tomador.Endereco.Bairro), ""},
    {tcStr, "", "cep", 1, 9, 1, V(qv::text::SoDigitos(n.Tomador.Endereco.CEP)), ""},
    {tcStr, "", "cidade", 1, 50, 1, V(CidadeDoTomador(n.Tomador.Endereco)), ""},
    {tcStr, "", "complemento", 1, 60, 1, V(n.Tomador.Endereco.Complemento), ""},
    {tcStr, "", "documento", 1, 14, 1, V(qv::text::SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj)), ""},
    {tcStr, "", "email", 1, 60, 1, V(n.Tomador.Contato.Email), ""},
    {tcStr, "", "ie", 1, 14, 1, V(qv::text::SoDigitos(n.Tomador.IdentificacaoTomador.InscricaoEstadual)), ""},
    {tcStr, "", "logradouro", 1, 50, 1, V(n.Tomador.Endereco.Endereco), ""},
    {tcStr, "", "nomeTomador", 1, 120, 1, V(n.Tomador.RazaoSocial), ""},
    {tcStr, "", "numero", 1, 50, 1, V(n.Tomador.Endereco.Numero), ""},
    {tcStr, "", "pais", 1, 50, 1, V(n.Tomador.Endereco.xPais), ""},
    {tcStr, "", "tipoDoc", 1, 120, 1,
     V(std::string(qv::text::SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj).size() == 11 ? "F" : "J")), ""},
    {tcStr, "", "uf", 1, 50, 1, V(n.Tomador.Endereco.UF), ""},
};

// The retention as this layout has always told it, by a retained amount, or as the note states it.
bool RetidoGiap(const TNFSe& n) {
  // Either sign is enough: a note marked stRetencao with a zero amount is retained, and so is one
  // with 0.01 retained under another mark.
  return n.Servico.Valores.IssRetido == stRetencao || n.Servico.Valores.ValorIssRetido > Currency();
}

// The amounts have a declared maximum of 2: a value with its decimals goes out whole, with the size alert.
const LinhaCampo kDetalheAntesDoItem[] = {
    {tcDe2, "", "cofins", 1, 15, 1, V(n.Servico.Valores.ValorCofins), ""},
    {tcDe2, "", "csll", 1, 15, 1, V(n.Servico.Valores.ValorCsll), ""},
    {tcDe2, "", "deducaoMaterial", 1, 15, 1, V(n.Servico.Valores.ValorDeducoes), ""},
    {tcDe2, "", "descontoIncondicional", 1, 15, 1, V(n.Servico.Valores.DescontoIncondicionado), ""},
    {tcDe2, "", "inss", 1, 15, 1, V(n.Servico.Valores.ValorInss), ""},
    {tcDe2, "", "ir", 1, 15, 1, V(n.Servico.Valores.ValorIr), ""},
    // Giap's schema takes the retention's flag here, 1 or 0, not its amount.
    {tcStr, "", "issRetido", 1, 1, 1, V(std::string(RetidoGiap(n) ? "1" : "0")), ""},
};

// Codes go out as bare digits: the service code "14.01" becomes "1401", which just fills the four
// characters allowed.
const LinhaCampo kItem[] = {
    {tcDe2, "", "aliquota", 1, 15, 1, V(n.Servico.Valores.Aliquota), ""},
    {tcStr, "", "cnae", 1, 8, 1, V(qv::text::SoDigitos(n.Servico.CodigoCnae)), ""},
    {tcStr, "", "codigo", 1, 4, 1, V(qv::text::SoDigitos(n.Servico.ItemListaServico)), ""},
};
// "descricao" sits between these two rows: its ";" become the writer's line-break marker.
const LinhaCampo kItemAposDescricao[] = {
    {tcDe2, "", "valor", 1, 15, 1, V(n.Servico.Valores.ValorServicos), ""},
};

// These two belong to "detalheServico" again, after "item" is closed, and so can't join the table
// written before it.
const LinhaCampo kDetalheAposOItem[] = {
    {tcStr, "", "obs", 1, 4000, 1, V(n.OutrasInformacoes), ""},
    {tcDe2, "", "pisPasep", 1, 15, 1, V(n.Servico.Valores.ValorPis), ""},
};

#undef V

}  // namespace

// Opens and closes five inner groups under one root; "item" is the only one nested a level deeper,
// inside "detalheServico". Each table must be written while its own group is open.
bool TNFSeW_Giap::GerarXml() {
  // The alerts of an earlier write with this writer are kept and count for this one's result.
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Prefixo = Prefixo4;
  Gerador.Opcoes.DecimalChar = '.';
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
  // Atributo is a member and would otherwise carry its earlier content into this run.
  Atributo.clear();

  const ProvedorTracos& t = TracosDoProvedor();
  Gerador.wGrupo("notaFiscal");
  // The identifier goes into the note and not into a tag, so setting it after the root is opened
  // doesn't affect the document.
  NFSe->InfID.ID = leitura::IdDoRps(NFSe->IdentificacaoRps);
  Gerador.wGrupo("dadosPrestador");
  EscreverLinhas(Gerador, kDadosPrestador, *NFSe, t);
  Gerador.wGrupo("/dadosPrestador");
  Gerador.wGrupo("dadosServico");
  EscreverLinhas(Gerador, kDadosServico, *NFSe, t);
  Gerador.wGrupo("/dadosServico");
  Gerador.wGrupo("dadosTomador");
  EscreverLinhas(Gerador, kDadosTomador, *NFSe, t);
  Gerador.wGrupo("/dadosTomador");
  Gerador.wGrupo("detalheServico");
  EscreverLinhas(Gerador, kDetalheAntesDoItem, *NFSe, t);
  Gerador.wGrupo("item");
  EscreverLinhas(Gerador, kItem, *NFSe, t);
  // The replacement works in place, so it is done on a copy: the note keeps its semicolons and a
  // second run starts from the same text.
  std::string descricao = NFSe->Servico.Discriminacao;
  // With "Corte;Pintura" the semicolon gives way to the content of QuebradeLinha, the same marker
  // handed to Gerador above.
  qv::text::TrocaTodos(descricao, ";", QuebradeLinha);
  // The limit of 4000 applies to the text after the replacement, so a marker longer than one
  // character uses up part of it.
  Gerador.wCampo(tcStr, "", "descricao", 1, 4000, 1, descricao, "");
  EscreverLinhas(Gerador, kItemAposDescricao, *NFSe, t);
  Gerador.wGrupo("/item");
  EscreverLinhas(Gerador, kDetalheAposOItem, *NFSe, t);
  Gerador.wGrupo("/detalheServico");
  Gerador.wGrupo("/notaFiscal");
  return ConcluirDocumento();
}

}  // namespace nfse::classic
