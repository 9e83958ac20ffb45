/*
 * Voids a range of invoice numbers: it writes and signs the request, reads the authority's answer
 * and joins both into one document. TinutNFe turns the request's fields into XML and derives the
 * ID from them, TRetInutNFe parses the answer, and TNFeInutilizacao moves the values between them
 * and its own fields. DefinirDadosMsg leaves ID and FXMLAssinado behind, and TratarResposta needs
 * both for the file name and the joined document, so the data step must come before the answer.
 */
#include "engines/nfe/NFeWebServices.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/NFeWebServicesUtil.h"
#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace nfe {

namespace detail_inut {

// In state 51 the issuer may be a person with an 11-digit CPF. The ID has 14 places for the
// document, so "12345678901" becomes "00012345678901"; anything else is returned unmasked but
// otherwise unchanged.
std::string DocumentoEmitente(const std::string& CNPJ, int cUF) {
  const std::string d = qv::text::SemMascaraDocumento(CNPJ);
  if (cUF == 51 && d.size() == 11) return "000" + d;
  return d;
}

// Accepts both notations: 2024 gives 24, and 24 stays 24.
int AnoDoisDigitos(int ano) { return ano % 100; }

// Turns each line break into one semicolon, counting "\r\n" as a single break: "a\r\nb\n\nc"
// becomes "a;b;;c". The text never grows, so a length limit met before is still met after.
std::string TrocarQuebras(std::string s) {
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
      r += ';';
    } else if (s[i] == '\n') {
      r += ';';
    } else {
      r += s[i];
    }
  }
  return r;
}

}  // namespace detail_inut

// ---- Request ----------------------------------------------------------------------------------

TinutNFe::TinutNFe() : FGerador(std::make_unique<TGerador>()) {}
TinutNFe::~TinutNFe() = default;

// Writes the whole request even when a field is wrong and collects the complaints as alerts; the
// result only tells whether there were none. Sets ID on the way, which ObterNomeArquivo relies on.
bool TinutNFe::GerarXML(const std::string& ANameSpace) {
  TGerador& g = *FGerador;
  // Both are emptied so that a second call does not append to the first one's text or alerts.
  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  const std::string doc = detail_inut::DocumentoEmitente(CNPJ, cUF);
  // Every part is padded to a fixed width. State 35, year 2024, model 55, series 1 and numbers 10
  // to 12 give "ID", 35, 24, the 14-place document, 55, 001, 000000010, 000000012.
  ID = "ID" + dfeAuxiliar::PreencherZeros(cUF, 2) + dfeAuxiliar::PreencherZeros(detail_inut::AnoDoisDigitos(ano), 2) +
       dfeAuxiliar::PoeZeros(doc, 14) + dfeAuxiliar::PreencherZeros(modelo, 2) +
       dfeAuxiliar::PreencherZeros(serie, 3) + dfeAuxiliar::PreencherZeros(nNFIni, 9) +
       dfeAuxiliar::PreencherZeros(nNFFin, 9);

  g.wGrupo("inutNFe xmlns=\"" + ANameSpace + "\" versao=\"" + Versao + "\"");
  g.wGrupo("infInut Id=\"" + ID + "\"");
  // 43 is the prefix plus all widths: 2 + 2 + 2 + 14 + 2 + 3 + 9 + 9.
  if (ID.size() < 43) g.wAlerta("DP04", "ID", "", "ID de inutilização inválido");
  g.wCampo(tcStr, "DP05", "tpAmb", 1, 1, 1, dfe::Variant(TpAmbToStr(tpAmb)), "Identificação do Ambiente");
  g.wCampo(tcStr, "DP06", "xServ", 10, 10, 1, dfe::Variant("INUTILIZAR"), "Serviço Solicitado");
  g.wCampo(tcInt, "DP07", "cUF", 2, 2, 1, dfe::Variant(cUF), "Código IBGE da UF");
  if (!DFeUtil::ValidarCodigoUF(cUF)) g.wAlerta("DP07", "cUF", "Código IBGE da UF", "Conteúdo inválido");
  // The field has two digits, so 2024 is written as 24; a year already given as 24 passes as it
  // is.
  g.wCampo(tcInt, "DP08", "ano", 2, 2, 1, dfe::Variant(ano > 2000 ? ano - 2000 : ano), "Ano");
  // Not the padded form used in the ID: here an 11-digit document must stay recognisable as a CPF.
  const std::string digitos = qv::text::SemMascaraDocumento(CNPJ);
  if (cUF == 51) {
    g.wCampoCNPJCPF("DP09", "DP09", digitos);
  } else {
    g.wCampo(tcEsp, "DP09", "CNPJ", 14, 14, 1, dfe::Variant(digitos), "CNPJ do emitente");
    if (!DFeUtil::ValidarCNPJ(digitos)) g.wAlerta("DP09", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
  }
  g.wCampo(tcInt, "DP10", "mod", 2, 2, 1, dfe::Variant(modelo), "Modelo");
  g.wCampo(tcInt, "DP11", "serie", 1, 3, 1, dfe::Variant(serie), "Serie");
  g.wCampo(tcInt, "DP12", "nNFIni", 1, 9, 1, dfe::Variant(nNFIni), "Número inicial");
  g.wCampo(tcInt, "DP13", "nNFFin", 1, 9, 1, dfe::Variant(nNFFin), "Número final");
  // Equal numbers are allowed and void a single one.
  if (nNFFin < nNFIni)
    g.wAlerta("DP13", "nNFFin", "Número final", "O número final não pode ser menor que o inicial");
  // Breaks are replaced before the writer applies the limits of 15 to 255, so those hold for the
  // text that is really sent.
  g.wCampo(tcStr, "CP14", "xJust", 15, 255, 1, dfe::Variant(detail_inut::TrocarQuebras(xJust)), "Justificativa");
  g.wGrupo("/infInut");
  g.wGrupo("/inutNFe");
  return g.ListaDeAlertas.empty();
}

// Depends on the ID that GerarXML derives, so it has to be called after it.
std::string TinutNFe::ObterNomeArquivo() const { return qv::text::CaracteresChave(ID) + "-ped-inu.xml"; }

// ---- Answer -----------------------------------------------------------------------------------

bool TRetInutNFe::LerXml(const std::string& AXML) {
  try {
    TLeitor l;
    l.Arquivo = AXML;
    // Only text that contains the request has this tag, and the Id is then taken from it by plain
    // search. "<retInutNFe" does not match.
    const auto pInut = AXML.find("<inutNFe");
    if (pInut != std::string::npos) {
      const auto pId = AXML.find("Id=\"", pInut);
      // Four characters skip Id=" and the length runs to the next quote: for Id="ID35" at 0 the
      // quote is at 8, and 8 - 0 - 4 gives the 4 characters of ID35.
      if (pId != std::string::npos) Id = AXML.substr(pId + 4, AXML.find('"', pId + 4) - pId - 4);
    }
    // Remembers which group was found, because the version attribute is read from that same tag
    // below.
    std::string tag = "retInutNFe";
    if (l.rExtrai(1, tag).empty()) {
      tag = "infInut";
      if (l.rExtrai(1, tag).empty()) return false;
    }
    bool ok = false;
    versao = l.rAtributo("versao", tag).AsString();
    tpAmb = StrToTpAmb(ok, l.rCampo(tcStr, "tpAmb").AsString());
    verAplic = l.rCampo(tcStr, "verAplic").AsString();
    cStat = qv::text::Estreito<int>(l.rCampo(tcInt, "cStat").AsInt64(), "cStat");
    xMotivo = l.rCampo(tcStr, "xMotivo").AsString();
    cUF = qv::text::Estreito<int>(l.rCampo(tcInt, "cUF").AsInt64(), "cUF");
    ano = qv::text::Estreito<int>(l.rCampo(tcInt, "ano").AsInt64(), "ano");
    // Needs cUF from above: only state 51 may answer with a CPF instead of a CNPJ.
    CNPJ = cUF == 51 ? l.rCampoCNPJCPF() : l.rCampo(tcStr, "CNPJ").AsString();
    Modelo = qv::text::Estreito<int>(l.rCampo(tcInt, "mod").AsInt64(), "mod");
    Serie = qv::text::Estreito<int>(l.rCampo(tcInt, "serie").AsInt64(), "serie");
    nNFIni = qv::text::Estreito<int>(l.rCampo(tcInt, "nNFIni").AsInt64(), "nNFIni");
    nNFFin = qv::text::Estreito<int>(l.rCampo(tcInt, "nNFFin").AsInt64(), "nNFFin");
    dhRecbto = dfe::ParaDataHora(l.rCampo(tcDatHor, "dhRecbto"));
    nProt = l.rCampo(tcStr, "nProt").AsString();
    // The reason is a field of the request's group. It is read last because extracting that group
    // moves the reader away from the answer's fields.
    if (!l.rExtrai(1, "infInut").empty()) xJust = l.rCampo(tcStr, "xJust").AsString();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// ---- Voiding call -----------------------------------------------------------------------------

TNFeInutilizacao::TNFeInutilizacao(INFeWebServicesDono& ADono)
    : TNFeWebService(ADono, dfe::DfeChamada::Inutilizacao) {
  Clear();
}

void TNFeInutilizacao::Clear() {
  TNFeWebService::Clear();
  Protocolo.clear();
  XML_ProcInutNFe.clear();
}

// Blanks at both ends do not count towards the minimum, so a five-letter reason padded to 20 is
// still too short. The 15 is the same lower limit that GerarXML sets for xJust.
void TNFeInutilizacao::SetJustificativa(const std::string& AValue) {
  const std::string j = std::string(qv::text::Apara(AValue));
  if (j.empty())
    GerarException("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletrônica");
  else if (j.size() < 15)
    GerarException(
        "A Justificativa para Inutilização de numeração da Nota Fiscal Eletrônica deve ter no mínimo 15 caracteres");
  FJustificativa = j;
}

std::string TNFeInutilizacao::GerarPathInutilizacao() {
  auto& arq = FConfNFe.Arquivos();
  return arq.GetPathInu(0, arq.SepararPorCNPJ ? CNPJ : std::string());
}

void TNFeInutilizacao::DefinirURL() {
  bool ok = false;
  // The number goes through its text form to reach the enumeration, and an unknown model is
  // refused before any address is looked up.
  const TpcnModeloDF modelo = StrToModeloDF(ok, std::to_string(Modelo));
  if (!ok) throw EDFeException("Modelo Inválido: " + std::to_string(Modelo));
  auto& ws = FPConfiguracoes.WebServices();
  // There is no note key to read a state from, so the configured state and environment decide.
  LerServico(modelo, ws.UF(), ws.Ambiente, Layout, VersaoDFToDbl(FConfNFe.Geral().VersaoDF()));
}

void TNFeInutilizacao::DefinirServicoEAction() {
  const auto v = FConfNFe.Geral().VersaoDF();
  const std::string base = Namespace() + "/wsdl/";
  if (v >= ve400) {
    if (Servico.empty()) Servico = base + "NFeInutilizacao4";
    if (SoapAction.empty()) SoapAction = Servico + "/nfeInutilizacaoNF";
  } else if (FPConfiguracoes.WebServices().UFCodigo() == 29 && Modelo == 55 && v == ve310 &&
             FPConfiguracoes.Geral().FormaEmissao == teNormal) {
    if (Servico.empty()) Servico = base + "NfeInutilizacao";
    SoapAction = Servico + "/NfeInutilizacao";
  } else {
    Servico = base + "NfeInutilizacao2";
    SoapAction = Servico;
  }
}

void TNFeInutilizacao::DefinirDadosMsg() {
  TinutNFe inut;
  AjustarOpcoes(inut.Gerador().Opcoes);
  inut.tpAmb = FPConfiguracoes.WebServices().Ambiente;
  inut.cUF = FPConfiguracoes.WebServices().UFCodigo();
  inut.ano = Ano;
  inut.CNPJ = CNPJ;
  inut.modelo = Modelo;
  inut.serie = Serie;
  inut.nNFIni = NumeroInicial;
  inut.nNFFin = NumeroFinal;
  inut.xJust = FJustificativa;
  inut.Versao = VersaoServico;
  inut.GerarXML(Namespace());
  // Alerts do not hold back the signing below; they are handed on for the caller to inspect.
  Alertas = inut.Gerador().ListaDeAlertas;
  // GerarPrefixoArquivo names the files after this value.
  ID = inut.ID;
  AssinarXML(inut.Gerador().ArquivoFormatoXML, "inutNFe", "infInut",
             "Falha ao assinar Inutilização Nota Fiscal Eletrônica ");
  // Kept apart from DadosMsg as the request half of the document that TratarResposta joins.
  FXMLAssinado = DadosMsg;
}

bool TNFeInutilizacao::TratarResposta() {
  const std::string texto = LerRetorno();
  TRetInutNFe r;
  r.LerXml(texto);
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  dhRecbto = r.dhRecbto;
  Protocolo = r.nProt;
  Msg = xMotivo;
  // Both statuses produce the joined document, but only 102 makes the method return true. With 563
  // the document is stored and the call still reports false.
  if (cStat == 102 || cStat == 563) {
    // The declarations of request and answer are stripped because an XML document may have only
    // one, at its start.
    XML_ProcInutNFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"" + VersaoServico +
                      "\" xmlns=\"" + Namespace() + "\">" + qv::text::SemDeclaracaoXml(FXMLAssinado) +
                      qv::text::SemDeclaracaoXml(RetWS) + "</ProcInutNFe>";
    std::string pasta = GerarPathInutilizacao();
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    // The name is set even when saving is switched off, so NomeArquivo alone does not prove that a
    // file exists.
    NomeArquivo = pasta + GerarPrefixoArquivo() + "-procInutNFe.xml";
    if (FConfNFe.Arquivos().Salvar) FPDFeOwner.Gravar(NomeArquivo, XML_ProcInutNFe);
  }
  return cStat == 102;
}

std::string TNFeInutilizacao::GerarMsgLog() {
  return wsutil::Linhas({"Versão Layout: " + versao + " ", "Ambiente: " + wsutil::AmbienteLog(TpAmb) + " ",
                         "Versão Aplicativo: " + verAplic + " ", "Status Código: " + std::to_string(cStat) + " ",
                         "Status Descrição: " + xMotivo + " ", "UF: " + dfeAuxiliar::CodigoParaUF(cUF) + " ",
                         "Recebimento: " + wsutil::DataLog(dhRecbto) + " "});
}

std::string TNFeInutilizacao::GerarMsgErro(const std::exception& E) {
  return GerarMsgErroPadrao("WebService Inutilização:", E);
}

std::string TNFeInutilizacao::GerarPrefixoArquivo() { return qv::text::CaracteresChave(ID); }

}  // namespace nfe
