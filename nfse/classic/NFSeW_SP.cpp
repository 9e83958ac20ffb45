/*
 * Writes an RPS for São Paulo and Blumenau from constant tables whose rows pair a tag and its
 * length limits with a small function that reads the note. GerarXml hands the tables to
 * EscreverLinhas in the order of the elements, and leaves to GerarTomador and GerarIntermediario
 * the groups that depend on a document being present. The rate and the place of service change
 * with the provider, so they are written outside the tables. SuprimirDecimais is switched on for
 * the whole write and off again at the end.
 */
#include "nfse/classic/NFSeW_SP.h"

#include "platform/text/Texto.h"

#include <cstdio>

namespace nfse::classic {

namespace {

using namespace dfeConversao;
using dfe::Variant;
using T = ProvedorTracos;
using qv::text::SoDigitos;

// The lambda captures nothing, so a row can hold it as a plain function and the tables stay
// constant. An expression given to V can use only n, the note being written.
#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }
#define VAL(campo) V(n.Servico.Valores.campo)

// A type of trNone gives an empty text. With no default label, a compiler can warn when a new
// enumerator is left without its word.
std::string TextoTipoRps(TnfseTipoRPS t) {
  switch (t) {
    case trRPS: return "RPS";
    case trNFConjugada: return "RPS-M";
    case trCupom: return "RPS-C";
    case trNone: break;
  }
  return "";
}

// Substitution has no word of its own in this layout: the element goes empty.
std::string TextoIssRetido(TnfseSituacaoTributaria s) {
  switch (s) {
    case stRetencao: return "true";
    case stNormal: return "false";
    case stSubstituicao: break;
  }
  return "";
}

// The provider's registration goes out as the note has it, while the taker's registrations below
// are cut to their digits.
const LinhaCampo kChaveRps[] = {
    {tcStr, "", "InscricaoPrestador", 1, 11, 1, V(n.Prestador.InscricaoMunicipal), ""},
    {tcStr, "", "SerieRPS", 1, 2, 1, V(n.IdentificacaoRps.Serie), ""},
    {tcStr, "", "NumeroRPS", 1, 12, 1, V(n.IdentificacaoRps.Numero), "Número do RPS"},
};

// StatusRPS has two outcomes: "C" for srCancelado and "N" for whatever other status the note
// holds.
const LinhaCampo kIdentificacaoSP[] = {
    {tcStr, "", "TipoRPS", 1, 5, 1, V(TextoTipoRps(n.IdentificacaoRps.Tipo)), ""},
    {tcDat, "", "DataEmissao", 1, 10, 1, V(n.DataEmissao), ""},
    {tcStr, "", "StatusRPS", 1, 1, 1, V(std::string(n.Status == srCancelado ? "C" : "N")), ""},
    {tcStr, "", "TributacaoRPS", 1, 1, 1, V(pnfsConversao::TTributacaoRPSToStr(n.TipoTributacaoRPS)), ""},
};

// The services and deductions are required even at zero; the five federal amounts are optional.
// The service item loses its punctuation, so "07.02" is written as "0702".
const LinhaCampo kValoresSP[] = {
    {tcDe2, "", "ValorServicos", 1, 15, 1, VAL(ValorServicos), ""},
    {tcDe2, "", "ValorDeducoes", 1, 15, 1, VAL(ValorDeducoes), ""},
    {tcDe2, "", "ValorPIS", 1, 15, 0, VAL(ValorPis), ""},
    {tcDe2, "", "ValorCOFINS", 1, 15, 0, VAL(ValorCofins), ""},
    {tcDe2, "", "ValorINSS", 1, 15, 0, VAL(ValorInss), ""},
    {tcDe2, "", "ValorIR", 1, 15, 0, VAL(ValorIr), ""},
    {tcDe2, "", "ValorCSLL", 1, 15, 0, VAL(ValorCsll), ""},
    {tcStr, "", "CodigoServico", 1, 5, 1, V(SoDigitos(n.Servico.ItemListaServico)), ""},
};

const LinhaCampo kTomadorSP[] = {
    {tcStr, "", "InscricaoMunicipalTomador", 1, 8, 0, V(SoDigitos(n.Tomador.IdentificacaoTomador.InscricaoMunicipal)),
     ""},
    {tcStr, "", "InscricaoEstadualTomador", 1, 19, 0, V(SoDigitos(n.Tomador.IdentificacaoTomador.InscricaoEstadual)),
     ""},
    {tcStr, "", "RazaoSocialTomador", 1, 75, 0, V(n.Tomador.RazaoSocial), ""},
};

// Cidade carries the municipality's code, not its name. The CEP keeps its digits alone:
// "01310-100" becomes "01310100".
const LinhaCampo kEnderecoTomadorSP[] = {
    {tcStr, "", "TipoLogradouro", 0, 10, 0, V(n.Tomador.Endereco.TipoLogradouro), ""},
    {tcStr, "", "Logradouro", 1, 50, 0, V(n.Tomador.Endereco.Endereco), ""},
    {tcStr, "", "NumeroEndereco", 1, 9, 0, V(n.Tomador.Endereco.Numero), ""},
    {tcStr, "", "ComplementoEndereco", 1, 30, 0, V(n.Tomador.Endereco.Complemento), ""},
    {tcStr, "", "Bairro", 1, 50, 0, V(n.Tomador.Endereco.Bairro), ""},
    {tcStr, "", "Cidade", 1, 10, 0, V(n.Tomador.Endereco.CodigoMunicipio), ""},
    {tcStr, "", "UF", 1, 2, 0, V(n.Tomador.Endereco.UF), ""},
    {tcStr, "", "CEP", 1, 8, 0, V(SoDigitos(n.Tomador.Endereco.CEP)), ""},
};

// These rows are reached only when the intermediary has a document; GerarIntermediario returns
// before them otherwise.
const LinhaCampo kIntermediarioSP[] = {
    {tcStr, "", "InscricaoMunicipalIntermediario", 1, 8, 0, V(SoDigitos(n.IntermediarioServico.InscricaoMunicipal)),
     ""},
    {tcStr, "", "ISSRetidoIntermediario", 1, 5, 0, V(TextoIssRetido(n.IntermediarioServico.IssRetido)), ""},
    {tcStr, "", "EmailIntermediario", 1, 75, 0, V(n.IntermediarioServico.EMail), ""},
};

// Only the service text is required here.
const LinhaCampo kServicoEObraSP[] = {
    {tcStr, "", "Discriminacao", 1, 2000, 1, V(n.Servico.Discriminacao), ""},
    {tcDe2, "", "ValorCargaTributaria", 1, 15, 0, V(n.Servico.ValorCargaTributaria), ""},
    {tcDe4, "", "PercentualCargaTributaria", 1, 5, 0, V(n.Servico.PercentualCargaTributaria), ""},
    {tcStr, "", "FonteCargaTributaria", 1, 10, 0, V(n.Servico.FonteCargaTributaria), ""},
    {tcStr, "", "CodigoCEI", 1, 12, 0, V(n.ConstrucaoCivil.nCei), ""},
    {tcStr, "", "MatriculaObra", 1, 12, 0, V(n.ConstrucaoCivil.nMatri), ""},
    {tcStr, "", "NumeroEncapsulamento", 1, 12, 0, V(n.ConstrucaoCivil.nNumeroEncapsulamento), ""},
};

#undef VAL
#undef V

}  // namespace

// For a rate of 5, São Paulo gets 5 / 100 = "0.0500", cut to "0.05", and Blumenau gets "5.0000",
// cut to "5.00". A rate of 2.5 for São Paulo gives "0.0250" and stops at "0.025", because the loop
// removes zeros only while more than two decimals remain. A negative rate counts as none.
std::string TNFSeW_SP::TextoAliquota(double aliquota, TnfseProvedor provedor) {
  if (aliquota <= 0) return "0";
  char texto[48];
  std::snprintf(texto, sizeof texto, "%.4f", provedor == proSP ? aliquota / 100 : aliquota);
  std::string s = texto;
  // "0.00##": the last two decimals only when they are not zero.
  while (s.size() > s.find('.') + 3 && s.back() == '0') s.pop_back();
  return s;
}

// Writes the document, the registrations and name, the address group and the e-mail, in that
// order. A document without digits drops only its own group; the rest of the taker is still
// written.
void TNFSeW_SP::GerarTomador() {
  const std::string documento = SoDigitos(NFSe->Tomador.IdentificacaoTomador.CpfCnpj);
  if (!documento.empty()) {
    Gerador.wGrupo("CPFCNPJTomador");
    Gerador.wCampoCNPJCPF("", "", documento);
    Gerador.wGrupo("/CPFCNPJTomador");
  }
  const ProvedorTracos& t = TracosDoProvedor();
  EscreverLinhas(Gerador, kTomadorSP, *NFSe, t);
  Gerador.wGrupo("EnderecoTomador");
  EscreverLinhas(Gerador, kEnderecoTomadorSP, *NFSe, t);
  Gerador.wGrupo("/EnderecoTomador");
  // The e-mail follows the address group in the layout, so it cannot be a row of kTomadorSP, which
  // is written before that group.
  Gerador.wCampo(tcStr, "", "EmailTomador", 1, 75, 0, NFSe->Tomador.Contato.Email, "");
}

// The document decides for the whole intermediary: without digits in it, the registration, the
// withholding and the e-mail are left out too.
void TNFSeW_SP::GerarIntermediario() {
  const std::string documento = SoDigitos(NFSe->IntermediarioServico.CpfCnpj);
  if (documento.empty()) return;
  Gerador.wGrupo("CPFCNPJIntermediario");
  Gerador.wCampoCNPJCPF("", "", documento);
  Gerador.wGrupo("/CPFCNPJIntermediario");
  EscreverLinhas(Gerador, kIntermediarioSP, *NFSe, TracosDoProvedor());
}

bool TNFSeW_SP::GerarXml() {
  IniciarDocumento();
  // This option belongs to the generator and outlasts the call, so a return added between here and
  // its reset would leave it on for later writes.
  Gerador.Opcoes.SuprimirDecimais = true;
  // The note's ID becomes the bare RPS number, with no padding and no series.
  NFSe->InfID.ID = NFSe->IdentificacaoRps.Numero;

  const ProvedorTracos& t = TracosDoProvedor();
  Gerador.wGrupo("RPS");
  // The signature is only copied here, so it must already be in the note when GerarXml is called.
  Gerador.wCampo(tcStr, "", "Assinatura", 1, 2000, 1, NFSe->Assinatura, "");
  Gerador.wGrupo("ChaveRPS");
  EscreverLinhas(Gerador, kChaveRps, *NFSe, t);
  Gerador.wGrupo("/ChaveRPS");
  EscreverLinhas(Gerador, kIdentificacaoSP, *NFSe, t);
  EscreverLinhas(Gerador, kValoresSP, *NFSe, t);
  Gerador.wCampo(tcStr, "", "AliquotaServicos", 1, 6, 1, TextoAliquota(NFSe->Servico.Valores.Aliquota, Provedor), "");
  Gerador.wCampo(tcStr, "", "ISSRetido", 1, 5, 1, TextoIssRetido(NFSe->Servico.Valores.IssRetido), "");
  GerarTomador();
  GerarIntermediario();
  EscreverLinhas(Gerador, kServicoEObraSP, *NFSe, t);
  // The place of service only for São Paulo, and only when the tax is not due in the municipality.
  const TnfseTTributacaoRPS trib = NFSe->TipoTributacaoRPS;
  // A place of service of 0 means none and is passed as an empty text to an optional field, rather
  // than as "0".
  if (Provedor == proSP && trib != ttTribnoMun && trib != ttTribnoMunIsento)
    Gerador.wCampo(tcStr, "", "MunicipioPrestacao", 1, 7, 0,
                   NFSe->Servico.MunicipioIncidencia ? std::to_string(NFSe->Servico.MunicipioIncidencia) : "", "");
  Gerador.wGrupo("/RPS");

  // The result is held in a variable so that the option can be put back after the document is
  // concluded and before returning.
  const bool ok = ConcluirDocumento();
  Gerador.Opcoes.SuprimirDecimais = false;
  return ok;
}

}  // namespace nfse::classic
