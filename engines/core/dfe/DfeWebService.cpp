/*
 * Carries the steps shared by the web service calls: a call copies one row of its kind's service
 * table, PrepararServico sets the header and status, and LerRetorno turns the raw answer in
 * RetornoWS into the decoded RetWS. AnexarProtocolo then ties a protocol to a document and saves
 * it through SalvarNota. FinalizarServico must follow PrepararServico, because the two share the
 * saved header and the FPreparado flag.
 */
#include "engines/core/dfe/DfeWebService.h"

#include "engines/core/DFeException.h"
#include "engines/core/Gerador.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/ProcEnvelope.h"
#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/text/XmlExterno.h"

#include <cstdlib>
#include <filesystem>

namespace dfe {

// The returned reference points into `tabela`, so the table must outlive it. With duplicate rows
// the first wins; with none, the message ends in the enumeration's number, such as 6 for Evento.
const DfeServico& DfeServicoDe(std::span<const DfeServico> tabela, DfeChamada chamada) {
  for (const DfeServico& s : tabela)
    if (s.chamada == chamada) return s;
  throw EDFeException("Serviço não disponível para este documento: " +
                          std::to_string(static_cast<int>(chamada)));
}

std::string ExtrairConteudo(const std::string& xml, const std::string& elemento, std::size_t inicio) {
  // Matches <elemento ...> or <prefix:elemento ...>, leaving other names that merely begin alike.
  std::size_t pos = inicio;
  while (true) {
    const auto p = xml.find(elemento, pos);
    // The tests below read the character before the name, so a match at position 0 cannot go on.
    if (p == std::string::npos || p == 0) return {};
    pos = p + elemento.size();
    const bool direto = xml[p - 1] == '<';
    // "<prefixo:elemento": back from the colon over the prefix alone, which holds no colon, so each
    // stretch of the answer is walked back once at most however often the name comes; walking back to any
    // delimiter, and forward to the next colon, went over the answer again at each occurrence.
    std::size_t lt = p;
    bool prefixado = false;
    if (!direto && xml[p - 1] == ':') {
      lt = p - 1;
      while (lt > 0 && xml[lt - 1] != '<' && xml[lt - 1] != '/' && xml[lt - 1] != '>' && xml[lt - 1] != ' ' &&
             xml[lt - 1] != ':')
        --lt;
      // A closing tag "</a:ret>" stops the walk at its slash and is rejected here; only a prefix
      // opened by "<" counts.
      prefixado = lt > 0 && xml[lt - 1] == '<';
    }
    if (!direto && !prefixado) continue;
    if (pos >= xml.size()) return {};
    const char c = xml[pos];
    if (c != '>' && c != ' ' && c != '/' && c != '\t' && c != '\r' && c != '\n') continue;
    const auto fimAbre = xml.find('>', pos);
    if (fimAbre == std::string::npos) return {};
    if (xml[fimAbre - 1] == '/') return {};
    // The prefix is kept so that the closing tag matches in full. In "<a:ret>x</a:ret>" with
    // `elemento` "ret", p is 3, lt is 1 and pos is 6, which gives "a:ret" and the content "x".
    const std::string nomeCompleto = xml.substr(direto ? p : lt, pos - (direto ? p : lt));
    const auto fecha = xml.find("</" + nomeCompleto + ">", fimAbre);
    if (fecha == std::string::npos) return {};
    return xml.substr(fimAbre + 1, fecha - fimAbre - 1);
  }
}

std::string MensagemDoResultado(const std::string& conteudo) {
  const std::string_view c = qv::text::Apara(conteudo);
  // CDATA also begins with "<" but still has to be decoded, so it is kept out of the markup case.
  if (c.empty() || (c.front() == '<' && !c.starts_with("<![CDATA["))) return std::string(c);
  try {
    // The wrapper gives bare text the single root XML requires: "&lt;a/&gt;" parses inside it and
    // comes back as "<a/>".
    return std::string(qv::text::Apara(qv::text::LeXmlExterno("<m>" + std::string(c) + "</m>", "A mensagem do resultado").texto));
  } catch (const qv::text::XmlExternoInvalido&) {
    return std::string(c);
  }
}

// Without the "Erro Interno: " marker the result is empty, even if an HTTP code is present. An
// HTTP code of 400 or more wins over the internal one; a lower or missing one leaves the choice to
// the internal code. The offsets 11 and 14 are the lengths of the two markers.
std::string DfeFalhaDeTransporte(const std::string& causa) {
  const auto p = causa.find("Erro Interno: ");
  if (p == std::string::npos) return {};
  const auto h = causa.find("Erro HTTP: ");
  const int http = h == std::string::npos ? 0 : qv::text::LeDigitosInicio<int>(std::string_view(causa).substr(h + 11)).value_or(0);
  if (http >= 400) return "O serviço da SEFAZ respondeu com erro (HTTP " + std::to_string(http) + ").";
  switch (qv::text::LeDigitosInicio<int>(std::string_view(causa).substr(p + 14)).value_or(0)) {
    case 28: return "Tempo limite de resposta da SEFAZ esgotado.";
    case 35:
    case 51:
    case 53:
    case 58:
    case 60: return "Conexão segura com a SEFAZ recusada: certificado ou TLS não aceitos.";
    case 6:
    case 7: return "Não foi possível conectar ao servidor da SEFAZ.";
    default: return {};
  }
}

// The owner and the kind are held by reference and must outlive the call; the service row is
// copied.
DfeWebService::DfeWebService(IDfeWebServicesDono& ADono, const DfeKind& AKind, const DfeServico& AServico)
    : TDFeWebService(ADono.Componente()), FDonoDfe(ADono), FKind(AKind), FServico(AServico) {
  HeaderElement = std::string(FKind.soapHeaderElem);
  BodyElement = std::string(FKind.soapBodyElem);
}

void DfeWebService::Clear() {
  TDFeWebService::Clear();
  ArqEnv = FServico.arqEnv;
  ArqResp = FServico.arqResp;
}

void DfeWebService::PrepararServico() {
  TDFeWebService::PrepararServico();
  // The header is saved before it can be cleared, and the flag is raised only once the base
  // preparation has returned.
  FOldHeaderElement = HeaderElement;
  FPreparado = true;
  if (!FKind.SoapHeader(VersaoLayout())) HeaderElement.clear();
  FDonoDfe.SetStatusServico(FServico.status);
}

void DfeWebService::FinalizarServico() {
  // Without the flag, a call that was never prepared would replace its header with the empty saved
  // one.
  if (FPreparado) HeaderElement = FOldHeaderElement;
  FPreparado = false;
  if (!FManterStatus) FDonoDfe.SetStatusServico(0);
}

std::string DfeWebService::ExtrairRetorno(const std::vector<std::string>& Elementos) const {
  for (const auto& e : Elementos) {
    const std::string c = std::string(qv::text::Apara(ExtrairConteudo(RetornoWS, e)));
    if (!c.empty()) return c;
  }
  return {};
}

std::string DfeWebService::LerRetorno(const std::vector<std::string>& Elementos) {
  // RetWS takes the raw content before the empty check and is decoded only after it.
  RetWS = ExtrairRetorno(Elementos);
  VerificarSemResposta();
  RetWS = MensagemDoResultado(RetWS);
  return RetWS;
}

std::vector<std::string> DfeWebService::Retornos() const {
  std::vector<std::string> elementos;
  for (const std::string_view e : FServico.retornos)
    if (!e.empty()) elementos.emplace_back(e);
  return elementos;
}

std::string DfeWebService::LerRetorno() { return LerRetorno(Retornos()); }

// Returns normally when FazerLog gives true, so callers must not rely on it to raise. The nested
// cause is the exception being handled, not `E` itself, so keeping it requires a call from inside
// the catch block.
void DfeWebService::GerarException(const std::string& AMsg, const std::exception* E) {
  std::string texto = AMsg;
  if (E) {
    texto += "\r\n" + std::string(E->what());
    if (!Msg.empty() && texto.find(Msg) == std::string::npos) texto += "\r\n" + Msg;
  }
  if (FPDFeOwner.FazerLog("ERRO: " + texto)) return;
  if (E && std::current_exception()) std::throw_with_nested(EDFeException(texto));
  throw EDFeException(texto);
}

// The result points into the container, which keeps ownership, and is null when no key matches.
IDfeDocumentoWS* DfeWebService::DocumentoPorChave(const std::string& AChave) {
  const std::string chave = qv::text::CaracteresChave(AChave);
  auto& docs = FDonoDfe.Documentos();
  for (std::size_t i = 0; i < docs.Count(); ++i)
    if (docs.Item(i).NumID() == chave) return &docs.Item(i);
  return nullptr;
}

void DfeWebService::AnexarProtocolo(IDfeDocumentoWS& doc, const std::string& digVal, int cStat,
                                    const std::string& protocolo, const std::function<void()>& guardar) {
  // The authority signs the digest it received: any difference, even of letter case, means the
  // protocol is not for this signed text.
  if (FPConfiguracoes.Geral().ValidarDigest && !digVal.empty() && digVal != doc.DigestValue())
    throw EDFeException("DigestValue do documento " + doc.NumID() + " não confere.");
  // Runs after the digest check, so a mismatch raises before the model or the XML is changed.
  if (guardar) guardar();
  if (FKind.Processed(cStat)) {
    TGerador g;
    AjustarOpcoes(g.Opcoes);
    // The XML declaration is removed because it may not appear inside another element. When no
    // envelope is generated, the document keeps its current XML.
    if (ProcEnvelope::Gerar(FKind, qv::text::SemDeclaracaoXml(doc.XMLAssinado()), protocolo, VersaoServico, g)) {
      // The NFC-e's processed file is an nfeProc too.
      ConfereProcessado(FKind.modelCode == 65 ? std::string("NFe") : std::string(FKind.modelName), doc.NumID(),
                        g.ArquivoFormatoXML);
      doc.SetXMLOriginal(g.ArquivoFormatoXML);
    }
  }
  // Reached for codes that are not processed too, so the document is saved with whatever XML it
  // then holds.
  SalvarNota(doc);
}

bool DfeWebService::DeveSalvar(IDfeDocumentoWS&) { return FPConfiguracoes.Arquivos().Salvar; }

void DfeWebService::SalvarNota(IDfeDocumentoWS& doc) {
  if (!DeveSalvar(doc)) return;
  std::string gravado;
  const std::string nome = doc.NomeArq();
  std::error_code ec;
  if (!nome.empty() && std::filesystem::exists(nome, ec)) {
    FPDFeOwner.Gravar(nome, doc.XMLOriginal());
    gravado = nome;
  }
  const std::string completo = doc.CalcularNomeArquivoCompleto();
  // When both names are equal the file was already written above, so it is not written twice.
  if (completo != gravado) doc.GravarXML(completo);
}

}  // namespace dfe
