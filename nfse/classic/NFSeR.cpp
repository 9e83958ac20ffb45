/*
 * Routes one fiscal document to the reader for its provider's layout and reads the parts that
 * notes share across layouts. LerXml picks the note path or the RPS path from text markers; either
 * path settles Provedor first, derives VersaoNFSe and LayoutXML from it, then dispatches. On the
 * note path the common header is read before the layout reader, and cancellation and substitution
 * after it, so the later steps can overwrite what the earlier ones stored. The steps share Leitor,
 * whose current group moves with each successful extraction, so a field read depends on the
 * extraction before it.
 */
#include "nfse/classic/NFSeR.h"

#include "engines/core/DFeException.h"
#include "engines/core/DFeVariant.h"
#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/ProvedorTracos.h"
#include "platform/os/IniFile.h"
#include "platform/text/Texto.h"

#include <array>
#include <filesystem>
#include <string>

namespace nfse::classic {

namespace {

using dfeConversao::tcDat;
using dfeConversao::tcDatHor;
using dfeConversao::tcDe2;
using dfeConversao::tcDe3;
using dfeConversao::tcStr;

bool Contem(std::string_view texto, std::string_view marcador) {
  return texto.find(marcador) != std::string_view::npos;
}

// Matching is by plain, case-sensitive substring anywhere in the text. Entries without a closing
// bracket also match longer names and tags with attributes: "<Nfse" matches "<NfseCancelamento>"
// too. Order within the list doesn't matter, since each hit leads to LerNFSe.
constexpr std::array<std::string_view, 20> kMarcadoresNFSe{
    "<Nfse",          "<Notas>",      "<Nota>",        "<NFS-e>",       "<nfse",
    "NumNot",         "<ConsultaNFSe>", "<Reg20Item>", "<CompNfse",     "<NFe",
    "<notasFiscais>", "<nfeRpsNotaFiscal>", "<infNFSe ", "<nfs",       "<nota>",
    "<nota_recebida>", "NotaFiscalRelatorioDTO", "</autenticidade>", "<nfdok", "<notaFiscal"};
// "<tcRps": Governa's RPS under its own names.
constexpr std::array<std::string_view, 5> kMarcadoresRPS{"<Rps", "<rps", "<RPS", "<nfd", "<tcRps"};

}  // namespace

namespace lr = leitura;

// The note markers are tried first because a returned note can carry its RPS inside: text with
// both "<CompNfse" and "<Rps" must be read as a note. With no marker at all the result is false
// and the note stays untouched.
bool TNFSeR::LerXml() {
  const std::string_view texto = Leitor.Arquivo;
  for (std::string_view m : kMarcadoresNFSe)
    if (Contem(texto, m)) return LerNFSe();
  for (std::string_view m : kMarcadoresRPS)
    if (Contem(texto, m)) return LerRPS();
  return false;
}

// The municipality code is the section name in the ini file, which is opened again on each call.
// The existence test comes first, so a missing file raises an error instead of passing for an
// unknown municipality.
TnfseProvedor TNFSeR::ProvedorDoMunicipio(std::string_view CodigoMunicipio) {
  const std::string arquivo = PathIniCidades + "/Cidades.ini";
  if (!std::filesystem::exists(arquivo)) throw dfe::EArquivo("Arquivo de Parâmetro não encontrado: " + arquivo);
  const qv::os::IniFile ini(arquivo);
  bool ok = false;
  return pnfsConversao::StrToProvedor(ok, ini.ReadString(CodigoMunicipio, "Provedor"));
}

// An absent group returns proNenhum before the ini file is needed, so the callers can chain
// several groups. With soDigitos, punctuation is stripped from the code, and "Cidade", taken as
// written, steps in when no digit is left.
TnfseProvedor TNFSeR::ProvedorPorGrupo(std::string_view grupo, bool soDigitos) {
  if (!Extrai(1, grupo)) return proNenhum;
  if (!soDigitos) return ProvedorDoMunicipio(Str("CodigoMunicipio"));
  std::string codigo = qv::text::SoDigitos(Str("CodigoMunicipio"));
  if (codigo.empty()) codigo = Str("Cidade");
  return ProvedorDoMunicipio(codigo);
}

TnfseProvedor TNFSeR::ProvedorPorCabecalho() {
  if (!Extrai(1, "Cabecalho")) return proNenhum;
  std::string ibge;
  try {
    ibge = pnfsConversao::Codigo4ToCodigoIBGE(Str("CodCidade"));
  } catch (const dfe::EConversao&) {
    // A four-digit code that is no number names no municipality; the other sources still decide.
    ibge = "-1";
  }
  return ProvedorDoMunicipio(ibge);
}

bool TNFSeR::LerRPS() {
  Leitor.Grupo = Leitor.Arquivo;
  // A provider set by the caller skips the search, and with it the need for "Cidades.ini".
  // Otherwise the first source that gives a provider wins, and ProvedorConf is the last resort.
  // The result stays in Provedor, so a second reading with this object would not search again.
  if (Provedor == proNenhum) {
    TnfseProvedor p = ProvedorPorGrupo("OrgaoGerador", false);
    if (p == proNenhum) p = ProvedorPorGrupo("Servico", false);
    if (p == proNenhum) p = ProvedorPorGrupo("PrestadorServico", true);
    if (p == proNenhum) p = ProvedorPorCabecalho();
    Provedor = p == proNenhum ? ProvedorConf : p;
  }
  VersaoNFSe = pnfsConversao::ProvedorToVersaoNFSe(Provedor);
  LayoutXML = pnfsConversao::ProvedorToLayOutXML(Provedor);
  switch (LayoutXML) {
    case loABRASFv1: return LerRPS_ABRASF_V1();
    case loABRASFv2: return LerRPS_ABRASF_V2();
    case loGoverna: return LerRPS_Governa();
    case loAssessorPublico: return LerRPS_AssessorPublico();
    case loSMARAPD: return LerRPS_SMARAPD();
    case loEquiplano: return LerRPS_Equiplano();
    case loSP: return LerRPS_SP();
    case loISSDSF: return LerRPS_ISSDSF();
    case loSiat: return LerRPS_Siat();
    case loEL: return LerRPS_EL();
    case loAgili: return LerRPS_Agili();
    // Layouts with a note reader only, such as loGiap or loIPM, end here when given an RPS.
    default: return false;
  }
}

bool TNFSeR::LerNFSe() {
  if (Provedor == proNenhum) {
    const std::string_view texto = Leitor.Arquivo;
    TnfseProvedor p = ProvedorPorGrupo("OrgaoGerador", false);
    if (p == proNenhum) p = ProvedorPorGrupo("PrestadorServico", true);
    // Both tags are required. This test must precede the next one, because "<nfs" also matches
    // "<nfse>" and would claim a document that has all three.
    if (p == proNenhum && Contem(texto, "<numero_nfse>") && Contem(texto, "<serie_nfse>")) p = proIPM;
    if (p == proNenhum && Contem(texto, "<nfs")) p = proEquiplano;
    if (p == proNenhum) p = ProvedorPorGrupo("Servico", false);
    if (p == proNenhum && Extrai(1, "emit")) p = ProvedorDoMunicipio(Str("cMun"));
    Provedor = p == proNenhum ? ProvedorConf : p;
  }
  VersaoNFSe = pnfsConversao::ProvedorToVersaoNFSe(Provedor);
  LayoutXML = pnfsConversao::ProvedorToLayOutXML(Provedor);

  // The header comes before the defaults and the layout reader, which may then refine any of these
  // fields.
  LerCabecalhoNFSe();
  NFSe.Cancelada = snNao;
  NFSe.Status = srNormal;
  NFSe.Producao = Producao;
  if (Regras().grupoRetornoConsultaRPS) Leitor.rExtrai(1, "RetornoConsultaRPS");

  bool lido = false;
  switch (LayoutXML) {
    case loABRASFv1: lido = LerNFSe_ABRASF_V1(); break;
    case loABRASFv2: lido = LerNFSe_ABRASF_V2(); break;
    case loGiap: lido = LerNFSe_Giap(); break;
    case loGoverna: lido = LerNFSe_Governa(); break;
    case loCONAM: lido = LerNFSe_CONAM(); break;
    case loSigIss: lido = LerNFSe_SigIss(); break;
    case loIPM: lido = LerNFSe_IPM(); break;
    case loElotech: lido = LerNFSe_Elotech(); break;
    case loSMARAPD: lido = LerNFSe_SMARAPD(); break;
    case loEquiplano: lido = LerNFSe_Equiplano(); break;
    case loSP: lido = LerNFSe_SP(); break;
    case loISSDSF: lido = LerNFSe_ISSDSF(); break;
    case loSiat: lido = LerNFSe_Siat(); break;
    case loEL: lido = LerNFSe_EL(); break;
    case loInfisc: lido = LerNFSe_Infisc(); break;
    case loAgili: lido = LerNFSe_Agili(); break;
    default: break;
  }
  // Runs even when no layout reader succeeded. The returned value still reports the layout reader
  // alone, so false can come with header fields already filled.
  LerCancelamentoESubstituicao();
  return lido;
}

void TNFSeR::LerCabecalhoNFSe() {
  const bool nfse = Extrai(1, "Nfse");
  if (!nfse && !Contem(Leitor.Arquivo, "Nfse versao=\"2.01\"")) return;
  NFSe.InfID.ID = Leitor.rAtributo("Id=", "InfNfse").AsString();
  if (NFSe.InfID.ID.empty()) NFSe.InfID.ID = Leitor.rAtributo("id=", "InfNfse").AsString();
  // Without "InfNfse" at either level, the whole document becomes the current group.
  if (!Extrai(2, "InfNfse") && !Extrai(1, "InfNfse")) Leitor.Grupo = Leitor.Arquivo;

  // The level the ABRASF readers count from: the note's group found at level 1, as the usual nesting
  // (CompNfse, Nfse, InfNfse) gives; a group found only inside an earlier level-1 group counts as 2.
  FNivel = 0;
  if (Extrai(2, "InfNfse")) FNivel = 2;
  // Tested after level 2 so that level 1 wins when both succeed. It also leaves the level 1 group
  // current, and the header fields below are read from that group.
  if (Extrai(1, "InfNfse") || Extrai(1, "Nfse")) FNivel = 1;
  if (FNivel == 0) return;

  const ProvedorTracos& r = Regras();
  switch (r.tagLink) {
    case TagLink::LinkVisualizacaoNfse: NFSe.Link = Str("LinkVisualizacaoNfse"); break;
    case TagLink::LinkNota: NFSe.Link = Str("LinkNota"); break;
    case TagLink::UrlNfse: NFSe.Link = Str("UrlNfse"); break;
    case TagLink::Nenhuma: break;
  }
  NFSe.Numero = Str("Numero");
  NFSe.SeriePrestacao = Str("Serie");
  NFSe.CodigoVerificacao = Str("CodigoVerificacao");
  if (r.dhRecebimentoDaEmissao) NFSe.dhRecebimento = DataHora("DataEmissao");
  switch (r.dataEmissao) {
    case FormaDataEmissao::Data: NFSe.DataEmissao = Data("DataEmissao"); break;
    case FormaDataEmissao::DiaMesAnoHora:
      NFSe.DataEmissao = lr::DataComFormato(Str("DataEmissao"), "DD/MM/YYYY hh:nn:ss");
      break;
    case FormaDataEmissao::Variavel: {
      const std::string t = Str("DataEmissao");
      // The order of tests matters. An "M", as in "03/15/2020 02:30:00 PM", means month first;
      // "2020-03-15T10:00:00" has both "T" and "-", so "T" must be tested before "-" or the time
      // would be dropped.
      if (Contem(t, "M")) NFSe.DataEmissao = lr::DataComFormato(t, "MM/DD/YYYY hh:nn:ss");
      else if (Contem(t, "T")) NFSe.DataEmissao = DataHora("DataEmissao");
      else if (Contem(t, "-")) NFSe.DataEmissao = Data("DataEmissao");
      else NFSe.DataEmissao = lr::DataDoSistema(t);
      break;
    }
    case FormaDataEmissao::Adm: {
      std::string t = Str("DataEmissao");
      // " - " down to " " until none is left, in one pass: a blank closes each " - " as it is formed.
      std::string sem;
      for (char c : t) {
        sem += c;
        if (sem.size() >= 3 && sem.compare(sem.size() - 3, 3, " - ") == 0) sem.resize(sem.size() - 2);
      }
      t = std::move(sem);
      // Year-first becomes day-first: "2020-03-15 - 10:20:30" is "2020-03-15 10:20:30" after the
      // loop and "15/03/2020 10:20:30" here. The length test keeps substr within range; shorter
      // text goes on unchanged.
      if (t.size() >= 10)
        t = t.substr(8, 2) + "/" + t.substr(5, 2) + "/" + t.substr(0, 4) + t.substr(10);
      NFSe.DataEmissao = lr::DataComFormato(t, "DD/MM/YYYY hh:nn:ss");
      break;
    }
    case FormaDataEmissao::DataHora: NFSe.DataEmissao = DataHora("DataEmissao"); break;
  }
  const std::string rps = Str("DataEmissaoRps");
  // An all-zero date stands for no date and leaves DataEmissaoRps as it was.
  if (rps != "0000-00-00") {
    if (r.dataEmissaoRpsDiaMesAno) NFSe.DataEmissaoRps = lr::DataComFormato(rps, "DD/MM/YYYY");
    else if (r.dataEmissaoRpsSistema) {
      if (!qv::text::Apara(rps).empty()) NFSe.DataEmissaoRps = lr::DataDoSistema(rps);
    } else {
      NFSe.DataEmissaoRps = Data("DataEmissaoRps");
    }
  }
  NFSe.NaturezaOperacao = lr::Converte(pnfsConversao::StrToNaturezaOperacao, Str("NaturezaOperacao"));
  NFSe.RegimeEspecialTributacao =
      lr::Converte(pnfsConversao::StrToRegimeEspecialTributacao, Str("RegimeEspecialTributacao"));
  NFSe.OptanteSimplesNacional = lr::Converte(pnfsConversao::StrToSimNao, Str("OptanteSimplesNacional"));
  // Competencia is kept as text. The first two forms parse the value and write it out again in one
  // format, while the default keeps the document's own spelling.
  switch (r.competenciaCabecalho) {
    case FormaCompetencia::DataHoraTexto: NFSe.Competencia = lr::TextoDataHora(DataHora("Competencia")); break;
    case FormaCompetencia::DataTexto: NFSe.Competencia = lr::TextoData(Data("Competencia")); break;
    default: NFSe.Competencia = Str("Competencia"); break;
  }
  NFSe.OutrasInformacoes = Str("OutrasInformacoes");
  NFSe.ValorCredito = Moeda("ValorCredito");
  NFSe.InformacoesComplementares = Str("InformacoesComplementares");
  NFSe.IncentivadorCultural = lr::Converte(pnfsConversao::StrToSimNao,
                                       Str(r.incentivoFiscalNoCabecalho ? "IncentivoFiscal" : "IncentivadorCultural"));
  if (r.semNfseSubstituida) {
    NFSe.NfseSubstituida.clear();
  } else {
    NFSe.NfseSubstituida = Str("NfseSubstituida");
    if (NFSe.NfseSubstituida.empty()) NFSe.NfseSubstituida = Str("NfseSubstituta");
  }
}

void TNFSeR::LerCancelamentoESubstituicao() {
  const ProvedorTracos& r = Regras();
  // The layout reader leaves the current group wherever it stopped, so the search restarts from
  // the whole document.
  Leitor.Grupo = Leitor.Arquivo;
  // Replaces the status set earlier, yet precedes the cancellation group, which has the final
  // word.
  if (r.statusAposLeitura) {
    NFSe.Status = lr::Converte(pnfsConversao::StrToStatusRPS, Str("Status"));
    NFSe.Cancelada = NFSe.Status == srCancelado ? snSim : snNao;
  }
  if (Extrai(1, "NfseCancelamento") || Extrai(1, "CancelamentoNfse")) {
    NFSe.NfseCancelamento.DataHora = DataHora("DataHora");
    // Zero means that "DataHora" gave no date, so the other tag is tried, in the format the
    // provider's rules name.
    if (NFSe.NfseCancelamento.DataHora == 0)
      NFSe.NfseCancelamento.DataHora = r.dataHoraCancelamentoDiaMesAno
                                           ? lr::DataComFormato(Str("DataHoraCancelamento"), "DD/MM/YYYY hh:nn:ss")
                                           : DataHora("DataHoraCancelamento");
    NFSe.NfseCancelamento.Pedido.CodigoCancelamento = Str("CodigoCancelamento");
    // Some providers send the cancellation group on valid notes too. For those with
    // cancelamentoExigeData, a group without a date still stores its code but does not mark the
    // note as cancelled.
    if (!r.cancelamentoExigeData || NFSe.NfseCancelamento.DataHora != 0) {
      NFSe.Cancelada = snSim;
      NFSe.Status = srCancelado;
    }
  }
  // Records the note that replaces this one, the opposite direction of NfseSubstituida in the
  // header. It does not change the status.
  if (Extrai(1, "NfseSubstituicao")) NFSe.NfseSubstituidora = Str("NfseSubstituidora");
}

}  // namespace nfse::classic
