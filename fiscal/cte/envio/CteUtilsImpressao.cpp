// The stored CT-e printed and mailed, with its correction letters.
#include "fiscal/cte/envio/CteUtils.h"

#include "app/sessao/Sistema.h"
#include "core/base/DAOUtils.h"
#include "core/base/Erros.h"
#include "core/data/Campos.h"
#include "core/net/Email.h"
#include "fiscal/cte/envio/CteUtilsInterno.h"
#include "engines/cte/CTe.h"  // before the component, whose names it brings in
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/EventoCTe.h"
#include "engines/cte/MotorCTe.h"
#include "engines/cte/printouts/CTeDACTeRL.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/registro/CteOS.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

#include <filesystem>

namespace qv::cte {

namespace fs = std::filesystem;
using namespace utils_detail;

std::string utils_detail::DataDe(const qv::data::Variant& v) {
  // The time of day is dropped, and a zero date gives an empty text, so lists and mails show a
  // blank instead of a meaningless day.
  const auto d = v.AsDateTime().GetDate();
  return d.IsZero() ? std::string() : d.ToString();
}

namespace {

constexpr const char* kSigla = "CT-e";
constexpr const char* kNome = "Conhecimento de Transporte Eletrônico";

// The address proposed for a record's recipient, asked over no wait text; false when the user left.
bool PedeDestino(const qv::data::Variant& destinatario, std::string& destino) {
  QString texto;
  // The address is proposed only for a person code above 0 that can be read; otherwise the box
  // opens blank. The mailing of several documents relies on this by passing an empty value.
  if (const auto pessoa = destinatario.TryInt64().value_or(0); pessoa > 0) {
    qv::core::TClasseBase p("TPessoa");
    if (p.Read(std::to_string(pessoa))) texto = QString::fromStdString(p.GetCampo("EMAIL").AsString());
  }
  auto& ui = qv::ui::service();
  ui.closeWait();
  if (!ui.input(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), texto)) return false;
  // Trimmed of the blanks that pasting often leaves. True means that the box was confirmed, not
  // that an address was typed.
  destino = std::string(qv::text::Apara(texto.toStdString()));
  return true;
}

// Creates the folder when needed and returns it with the final slash, so callers just append the
// file name.
std::string PastaEmail() {
  const fs::path pasta = qv::os::InstallRoot::DFe() / "CTe" / "XML" / "Email";
  fs::create_directories(pasta);
  return pasta.string() + "/";
}

// A letter's XML as stored: Base64 when it starts as the encoded "<pr".
std::string XmlDaCarta(const std::string& xml) {
  // Four Base64 characters hold exactly three bytes, so the encoded prefix is the same whatever
  // follows it. Plain XML starts with "<", which Base64 does not use, and is returned as it is.
  return xml.rfind("PHBy", 0) == 0 ? qv::core::TDAOUtils::DecodificaBlobString(xml) : xml;
}

// A marked row of the search list.
struct Marcado {
  // Copied out of the data set, so the long work that follows no longer depends on the list's
  // current row.
  std::int64_t codigo = 0;
  long long numero = 0;
  std::string emissao;
  bool inutilizado = false;  // a voided number: no XML
};

// The list's marked rows, walked with its controls still and its position kept; none: the error.
std::vector<Marcado> Marcados(qv::data::DataSet& lista, const std::string& sigla) {
  std::vector<Marcado> r;
  {
    // The inner block ends this pause before the error below is shown, so the list is live again
    // by then.
    qv::data::ControlesParados parados(lista);
    const int posicao = lista.RecNo();
    for (lista.First(); !lista.Eof(); lista.Next()) {
      // The mark is compared in upper case, so "s" counts as well.
      if (qv::text::Maiusculas(lista.FieldByName("MARCADO").AsString()) != "S") continue;
      r.push_back({lista.FieldByName("CODIGO").Value().TryInt64().value_or(0),
                   lista.FieldByName("NUMERO").Value().TryInt64().value_or(0),
                   utils_detail::DataDe(lista.FieldByName("DATAHORAEMISAO").Value()),
                   lista.FieldByName("TIPOCTE").Value().TryInt64().value_or(0) == 4});
    }
    // The walk leaves the list at its end, so the user's row is restored; a position of 0 or less
    // means there was no row to go back to.
    if (posicao > 0) lista.SetRecNo(posicao);
  }
  // The message is given here, so callers only have to return when the result is empty.
  if (r.empty()) Mostra(qv::ui::MessageKind::Error, "É necessário selecionar ao menos um " + sigla);
  return r;
}

// Stored texts of older versions hold their quotes as entities.
std::string SemAspasCodificadas(std::string xml) {
  // Applied before the text is parsed, and in the event export the converted text is also what
  // gets saved.
  qv::text::TrocaTodos(xml, "&quot;", "\"");
  return xml;
}

// The printout takes its PDF folder as the start of the file's path.
std::string ComBarra(const std::string& pasta) {
  // "pdf" becomes "pdf/", while "pdf/" and "pdf\" stay as they are. An empty folder stays empty,
  // since adding a slash would turn it into the root.
  return pasta.empty() || pasta.back() == '/' || pasta.back() == '\\' ? pasta : pasta + "/";
}

// The wait text closed, and the engine's document list emptied, on every way out.
struct FimEspera {
  ::cte::TMotorCTe* motor = nullptr;
  // With no engine given it just closes the wait text, which is enough where the called methods
  // empty the list themselves. The pointer is borrowed, so the guard must not outlive the engine.
  ~FimEspera() {
    qv::ui::service().closeWait();
    if (motor) motor->Conhecimentos().Clear();
  }
};

}  // namespace

std::vector<std::string> TCteUtils::GetMensagemEmail(const TCte& pCTe) {
  return qv::nfe::LayoutEmailDocumentos(
      qv::nfe::DetalheEmailDocumento(kSigla, pCTe.GetCampo("NUMERO").TryInt64().value_or(0),
                                     DataDe(pCTe.GetCampo("DATAHORAEMISAO")), pCTe.GetCampo("CHAVE").AsString()),
      true, kSigla, kNome);
}

// Prints from the stored XML; false means that there was none. The list is emptied afterwards so
// the next operation does not find this document in it.
bool TCteUtils::Imprime(std::int64_t pCodigo) {
  // The version is added only when the system object exists; without it the name stands alone.
  FDACTe->Sistema = "Quorvane" + (qv::app::TSistema::Instancia() ? qv::app::TSistema::Instancia()->VersaoEXE() : "");
  CarregaXML(pCodigo);
  if (FCTe->Conhecimentos().Count() == 0) return false;
  FDACTe->ImprimirDACTe();
  FCTe->Conhecimentos().Clear();
  return true;
}

std::string TCteUtils::PastaPDF() const { return FDACTe->PathPDF(); }

// Returns the path of the PDF, or an empty text when no XML is stored. It reloads and then empties
// the engine's list, so a caller must not keep a reference to a document across this call.
std::string TCteUtils::ExportarPDF(std::int64_t pCodigo, const std::string& pasta) {
  CarregaXML(pCodigo);
  if (FCTe->Conhecimentos().Count() == 0) return {};
  // The printout object is shared with the other prints, so its folder is changed for this file
  // and put back right after.
  const auto anterior = FDACTe->PathPDF();
  FDACTe->SetPathPDF(ComBarra(pasta));
  FDACTe->ImprimirDACTePDF();
  FDACTe->SetPathPDF(anterior);
  const std::string arquivo = FDACTe->ArquivoPDF();
  FCTe->Conhecimentos().Clear();
  return arquivo;
}

// Fetches the stored event by the record's code and leaves the rest to the method that correction
// letters use too.
void TCteUtils::ImprimeEvento(std::int64_t pCodigo) { ImprimeEventoXml(XmlEventoArmazenado(pCodigo)); }

std::string TCteUtils::ExportarPDFEvento(std::int64_t pCodigo, const std::string& pasta) {
  return ExportarPDFEventoXml(XmlEventoArmazenado(pCodigo), pasta);
}

// The letter's XML may be stored encoded; ImprimeEventoXml decodes it where needed.
void TCteUtils::ImprimeCartaDeCorrecao(TCTeCartaDeCorrecao& pCarta) { ImprimeEventoXml(pCarta.GetCampo("XML").AsString()); }

// Shows the printout of a record that may not have been sent: the document is built from its
// fields through Preencher and GerarCTe, not from a stored XML.
void TCteUtils::PreviewDacte(TCte& pCTe) {
  // Restores the preview switch and empties the list even when filling or generating throws;
  // otherwise later prints would keep opening in preview.
  struct Limpa {
    TCteUtils& u;
    bool preview;
    ~Limpa() {
      u.FDACTe->MostraPreview = preview;
      u.FCTe->Conhecimentos().Clear();
    }
  } limpa{*this, FDACTe->MostraPreview};
  FCTe->Conhecimentos().Clear();
  Preencher(pCTe);
  FCTe->Conhecimentos().GerarCTe();
  FDACTe->MostraPreview = true;
  FDACTe->ImprimirDACTe();
}

// Voided numbers are skipped because they have no XML, and a record without a stored one gives no
// file and does not stop the rest.
bool TCteUtils::ExportarVariosPDF(qv::data::DataSet& lista, const std::string& pasta) {
  const auto marcados = Marcados(lista, FOS ? "CTeOS" : "CTe");
  if (marcados.empty()) return false;
  {
    // The guard's block ends before the final message, so the wait text is gone when that appears.
    FimEspera fim;
    qv::ui::service().showWait(QStringLiteral("Salvando arquivos, aguarde..."), false);
    for (const auto& m : marcados)
      if (!m.inutilizado) ExportarPDF(m.codigo, pasta);
  }
  Mostra(qv::ui::MessageKind::Information, "Processo concluído!");
  return true;
}

bool TCteUtils::SalvaXMLVarios(qv::data::DataSet& lista, const std::string& pasta, bool pPDF) {
  const auto marcados = Marcados(lista, FOS ? "CTeOS" : "CTe");
  if (marcados.empty()) return false;
  std::error_code erro;
  // The form with an error code returns false for a path that cannot be examined, instead of
  // throwing.
  if (pasta.empty() || !fs::is_directory(pasta, erro)) {
    Mostra(qv::ui::MessageKind::Error, "O caminho informado não existe.");
    return false;
  }
  {
    FimEspera fim;
    qv::ui::service().showWait(QStringLiteral("Salvando arquivos, aguarde..."), false);
    const std::string sufixo = FOS ? "-cteos.xml" : "-cte.xml";
    for (const auto& m : marcados) {
      if (m.inutilizado) continue;
      CarregaXML(m.codigo);
      if (FCTe->Conhecimentos().Count() == 0) continue;
      auto& doc = FCTe->Conhecimentos()[0];
      // The stored text is written as it was loaded, not generated again, so the signed content is
      // kept.
      qv::text::GravaArquivo(fs::path(pasta) / (doc.NumID() + sufixo), doc.XMLOriginal());
      // Emptied first because ExportarPDF loads the same document again by its code; doc is not
      // used after this.
      FCTe->Conhecimentos().Clear();
      if (pPDF) ExportarPDF(m.codigo, pasta);
    }
  }
  Mostra(qv::ui::MessageKind::Information, "Processo concluído!");
  return true;
}

// Sends one mail with the marked documents attached. A failed send leaves as an exception, with
// the guard closing the wait text and emptying the list on the way.
bool TCteUtils::EnviaEmailVariosXml(qv::data::DataSet& lista) {
  const auto marcados = Marcados(lista, FOS ? "CTeOS" : "CTe");
  if (marcados.empty()) return false;
  std::string destino;
  if (!PedeDestino(qv::data::Variant(), destino)) return false;
  FimEspera fim{FCTe.get()};
  qv::ui::service().showWait(QString::fromStdString("Enviando " + Sigla() + ", aguarde..."), false);
  const std::string sigla = FOS ? "CTeOS" : "CTe";
  const std::string pasta = PastaEmail();
  std::vector<std::string> detalhes, arquivos;
  for (const auto& m : marcados) {
    // The line is added before the checks below, so voided numbers and documents without XML are
    // still listed in the mail, just without an attachment.
    detalhes.push_back("Número da " + sigla + " : " + std::to_string(m.numero) + " |  Data de Emissão: " + m.emissao +
                       (m.inutilizado ? " | Inutilizado (Sem XML) " : "") + " <br />");
    if (m.inutilizado) continue;
    CarregaXML(m.codigo);
    if (FCTe->Conhecimentos().Count() == 0) continue;
    auto& doc = FCTe->Conhecimentos()[0];
    arquivos.push_back(pasta + doc.NumID() + (FOS ? "-cteos.xml" : "-cte.xml"));
    qv::text::GravaArquivo(arquivos.back(), doc.XMLOriginal());
  }
  qv::core::TEmailDocumentos mail;
  mail.email = destino;
  mail.Subject = "Envio de " + sigla;
  mail.msg = qv::nfe::LayoutEmailDocumentos(detalhes, false, Sigla(), kNome);
  mail.arquivos = arquivos;
  if (!mail.EnviaEmail()) throw qv::core::AppError("Não foi possível enviar o email para " + mail.email + ".");
  // Closed by hand because the guard acts only on return, after the message.
  qv::ui::service().closeWait();
  Mostra(qv::ui::MessageKind::Information, "Email enviado com Sucesso!");
  return true;
}

std::string TCteUtils::NomeExportado(const std::string& chave, int numero, int serie, const std::string& extensao) {
  // For key K, number 120, series 1 and extension ".xml" the name is "K-CTE120-1.xml".
  return qv::text::CaracteresChave(chave) + "-CTE" + std::to_string(numero) + "-" + std::to_string(serie) + extensao;
}

// Saves the stored XML in the configured CT-e folder. pCaminho receives that folder, and keeps its
// earlier value when the code is not positive or no readable XML is found.
void TCteUtils::ExportarXML(std::int64_t pCodigo, std::string& pCaminho, bool pExibeMSG) {
  if (pCodigo <= 0) return;
  FCTe->Conhecimentos().Clear();
  qv::reports::TConsulta consulta;
  auto campo = consulta.GetXMLCTe(pCodigo, false);
  const std::string xml = SemAspasCodificadas(campo ? campo->Valor().AsString() : std::string());
  if (xml.empty() || !FCTe->Conhecimentos().LoadFromString(xml) || FCTe->Conhecimentos().Count() == 0) return;
  auto& doc = FCTe->Conhecimentos()[0];
  const auto& c = doc.CTe();
  // The folder follows the document's own emission date and issuer, not today's date or the logged
  // company.
  std::string pasta = FCTe->Configuracoes().Arquivos().GetPathCTe(c.ide.dhEmi, c.emit.CNPJ);
  if (!pasta.empty() && pasta.back() != '/' && pasta.back() != '\\') pasta += '/';
  // Set before the file is written, so a filled path tells where the file belongs, not that saving
  // succeeded.
  pCaminho = pasta;
  const std::string chave = doc.NumID();
  const bool gravado = FCTe->Gravar(chave + "-cte.xml", doc.XMLOriginal(), pasta);
  FCTe->Conhecimentos().Clear();
  // A silent export ends here, with the file named by key and "-cte.xml"; the announced one goes
  // on to the longer name.
  if (!pExibeMSG || !gravado) return;
  const std::string exportado = pasta + NomeExportado(chave, c.ide.nCT, c.ide.serie, ".xml");
  std::error_code erro;
  // With the error code a failed rename does not throw, and the file keeps its first name.
  fs::rename(pasta + chave + "-cte.xml", exportado, erro);
  qv::ui::service().balloon(QString::fromStdString("Salvo com sucesso na pasta." + pasta +
                                                   "\r\n\r\nClique para abrir a pasta dos arquivos XML."),
                            QString::fromStdString(pasta));
}

void TCteUtils::ImprimeEventoXml(const std::string& xml) {
  // The printout takes its event from this batch, so an earlier one must be gone before the new
  // one is read in.
  FCTe->EventoCTe().Evento.Clear();
  FCTe->EventoCTe().LerXMLFromString(XmlDaCarta(xml));
  FDACTe->ImprimirEVENTO();
}

std::string TCteUtils::ExportarPDFEventoXml(const std::string& xml, const std::string& pasta) {
  FCTe->EventoCTe().Evento.Clear();
  FCTe->EventoCTe().LerXMLFromString(XmlDaCarta(xml));
  // Same handling as in ExportarPDF: the folder is changed for this one file and then put back.
  const auto anterior = FDACTe->PathPDF();
  FDACTe->SetPathPDF(ComBarra(pasta));
  FDACTe->ImprimirEVENTOPDF();
  FDACTe->SetPathPDF(anterior);
  return FDACTe->ArquivoPDF();
}

bool TCteUtils::EnviaEmailRegistro(qv::core::TClasseBase& r, const char* campoDestino, const std::string& sufixo,
                                   const std::vector<std::string>& corpo) {
  // Loads one record's document, writes its XML and PDF to the mail folder and sends both. Unlike
  // the mailing of several, it shows failures itself and returns false, so the caller needs no
  // handler; the destination is asked before that part begins.
  std::string destino;
  if (!PedeDestino(r.GetCampo(campoDestino), destino)) return false;
  const auto codigo = r.GetCampo("CODIGO").TryInt64().value_or(0);
  try {
    qv::ui::service().showWait(QString::fromStdString("Enviando " + Sigla() + ", aguarde..."), false);
    CarregaXML(codigo);
    if (FCTe->Conhecimentos().Count() == 0) throw qv::core::AppError("XML do " + Sigla() + " não localizado");
    auto& doc = FCTe->Conhecimentos()[0];
    const std::string pasta = PastaEmail();
    // Copied because ExportarPDF below empties the list that doc points into, and the attachment's
    // name still needs the key.
    const std::string chave = doc.NumID();
    // The authorised document as the authority returned it, not written again.
    qv::text::GravaArquivo(pasta + chave + sufixo, doc.XMLOriginal());
    const std::string pdf = ExportarPDF(codigo, pasta);
    qv::core::TEmailDocumentos mail;
    mail.email = destino;
    mail.Subject = Sigla() + " " + r.GetCampo("CHAVE").AsString();
    mail.msg = corpo;
    mail.arquivos = {pasta + chave + sufixo, pdf};
    if (!mail.EnviaEmail()) throw qv::core::AppError("Não foi possível enviar o email para " + mail.email + ".");
  } catch (const std::exception& e) {
    qv::ui::service().closeWait();
    // On failure the list may still hold the document, so it is emptied here as on the normal way
    // out.
    FCTe->Conhecimentos().Clear();
    Mostra(qv::ui::MessageKind::Information, e.what());
    return false;
  }
  qv::ui::service().closeWait();
  FCTe->Conhecimentos().Clear();
  Mostra(qv::ui::MessageKind::Information, "Email enviado com sucesso!");
  return true;
}

// Saves a stored event under the folder for its type and CNPJ. The event is parsed to learn the
// folder and the name, while the text written is the stored one. Without a readable event nothing
// is saved and pCaminho is left as it was.
void TCteUtils::ExportarXMLEvento(std::int64_t pCodigo, std::string& pCaminho, bool pExibeMSG) {
  if (pCodigo <= 0) return;
  const std::string xml = SemAspasCodificadas(XmlEventoArmazenado(pCodigo));
  auto& lote = FCTe->EventoCTe();
  lote.Evento.Clear();
  if (xml.empty() || !lote.LerXMLFromString(xml) || lote.Evento.Count() == 0) return;
  // Points into the batch, which is therefore emptied only after the file name has been built from
  // it.
  const auto& e = lote.Evento[0].InfEvento;
  std::string pasta = ComBarra(FCTe->Configuracoes().Arquivos().GetPathEvento(e.tpEvento, e.CNPJ));
  pCaminho = pasta;
  std::error_code erro;
  // With the error code, a folder that cannot be created does not throw; whether the file was
  // saved is judged from Gravar.
  fs::create_directories(pasta, erro);
  // The event as the authority registered it, protocol included.
  const bool gravado = FCTe->Gravar(qv::text::CaracteresChave(e.chCTe) + "-procEventoCTe.xml", xml, pasta);
  lote.Evento.Clear();
  if (pExibeMSG && gravado)
    qv::ui::service().balloon(QString::fromStdString("Salvo com sucesso na pasta." + pasta +
                                                     "\r\n\r\nClique para abrir a pasta dos arquivos XML."),
                              QString::fromStdString(pasta));
}

// The recipient's address comes from the person in CODDESTINATARIO, and the suffix ends the
// attached XML's name.
bool TCteUtils::EnviaEmail(TCte& pCTe) { return EnviaEmailRegistro(pCTe, "CODDESTINATARIO", "-cte.xml", GetMensagemEmail(pCTe)); }

bool TCteUtils::EnviaEmailCartaRegistro(qv::core::TClasseBase& pCarta, const char* campoDestino,
                                        const char* campoChave, const std::string& espera,
                                        const std::string& assunto, const std::vector<std::string>& corpo) {
  // Shared by letters whose key and recipient fields have other names. It shows no success
  // message: true leaves that to the caller, false means that the user left the address box, and a
  // failed send throws.
  std::string destino;
  if (!PedeDestino(pCarta.GetCampo(campoDestino), destino)) return false;
  FimEspera fim{FCTe.get()};
  qv::ui::service().showWait(QString::fromStdString(espera), false);
  // Reduced to the characters of a key for the file name; the subject uses the field as stored.
  const std::string chave = qv::text::CaracteresChave(pCarta.GetCampo(campoChave).AsString());
  const std::string arquivo = PastaEmail() + chave + "-procEventoCTe.xml";
  // The registered event as the authority answered it, protocol included.
  qv::text::GravaArquivo(arquivo, XmlDaCarta(pCarta.GetCampo("XML").AsString()));
  qv::core::TEmailDocumentos mail;
  mail.email = destino;
  mail.Subject = assunto + pCarta.GetCampo(campoChave).AsString();
  mail.msg = corpo;
  mail.arquivos = {arquivo};
  if (!mail.EnviaEmail()) throw qv::core::AppError("Não foi possível enviar o email para " + mail.email + ".");
  return true;
}

bool TCteUtils::EnviaEmailCC(TCTeCartaDeCorrecao& pCarta) {
  return EnviaEmailCartaRegistro(
      pCarta, "CODDESTINATARIO", "CHAVECTE", "Enviando CT-e, aguarde...", "CT-e-",
      qv::nfe::LayoutEmailDocumentos(
          qv::nfe::DetalheEmailDocumento(kSigla, pCarta.GetCampo("NUMERO").TryInt64().value_or(0),
                                         DataDe(pCarta.GetCampo("DATAHORA")), pCarta.GetCampo("CHAVECTE").AsString()),
          false, kSigla, "Carta de Correção do " + std::string(kNome)));
}

}  // namespace qv::cte
