/*
 * Turns a finished report into a file, a print job or a mail. The PDF, DOC and TXT writers consume
 * the stream from Fluxo(), while XLSX and CSV are written from the definition and the rows, so
 * `linhas` must be set for those two. The file writers run inside Grava, which turns their
 * failures into messages for the user. Mailing reuses the PDF path on a temporary file.
 */
#include "reports/framework/SalvaRelatorio.h"

#include "core/base/Tipos.h"
#include "core/gui/APIJanelas.h"
#include "core/net/Email.h"
#include "platform/report/Export.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportStream.h"
#include "platform/text/Arquivo.h"
#include "reports/framework/Relatorio.h"

#include <QTemporaryDir>

#include <stdexcept>

namespace qv::reports {

namespace salva_detail {

// A write the disk refused says so (a full disk is no open file); Linux has no sharing locks, so
// any other failure takes the kind's "file is open" text.
template <class F>
void Grava(TTipoExtensao tipo, F&& grava) {
  // Handlers are tried in order, so the disk error has to come before the general one to keep its
  // own text.
  try {
    grava();
  } catch (const qv::text::ErroGravacao&) {
    throw;
  } catch (const std::exception&) {
    throw std::runtime_error(Extensao(tipo).mensagem);
  }
}

}  // namespace salva_detail

// The enum value is the row index: teXLS is 2 and picks the third row, "XLSReport". A new kind
// needs its row at the same position, and a case in SalvaRelatorioExtensao.
const TExtensao& Extensao(TTipoExtensao tipo) {
  static const TExtensao tabela[] = {
      {"PDF", "*.pdf", "PDF|*.pdf", "Arquivo está aberto. Feche o Adobe para salvar o arquivo!"},
      {"DOC", "*.doc", "DOC|*.doc", "Arquivo está aberto. Feche o Word para salvar o arquivo!"},
      {"XLSReport", "*.xlsx", "XLSX|*.xlsx", "Arquivo está aberto. Feche o Excel para salvar o arquivo!"},
      {"TextFile", "*.txt", "TXT|*.txt", "Arquivo está aberto. Feche o Bloco de Notas para salvar o arquivo!"},
      {"CSVReport", "*.csv", "CSV|*.csv", "Arquivo está aberto. Feche o arquivo para salvá-lo!"},
  };
  return tabela[tipo];
}

void TSalvaRelatorio::SalvaExtensaoPDF(const TRelatorio& r, const std::string& arquivo) {
  salva_detail::Grava(tePDF, [&] { report::RenderPdf(*r.Fluxo(), arquivo); });
}

void TSalvaRelatorio::SalvaExtensaoDOC(const TRelatorio& r, const std::string& arquivo) {
  salva_detail::Grava(teDOC, [&] { report::WriteRtf(*r.Fluxo(), arquivo); });
}

void TSalvaRelatorio::SalvaExtensaoXLS(const TRelatorio& r, const std::string& arquivo) {
  salva_detail::Grava(teXLS, [&] { report::WriteXlsx(r.def, *r.linhas, arquivo); });
}

void TSalvaRelatorio::SalvaExtensaoTXT(const TRelatorio& r, const std::string& arquivo) {
  salva_detail::Grava(teTXT, [&] { report::WriteTxt(*r.Fluxo(), arquivo); });
}

void TSalvaRelatorio::SalvaExtensaoCSV(const TRelatorio& r, const std::string& arquivo) {
  salva_detail::Grava(teCSV, [&] { report::WriteCsv(r.def, *r.linhas, arquivo); });
  // Reached only when the write succeeded, since Grava throws otherwise.
  qv::core::gui::API::Mensagem("Arquivo CSV gerado com sucesso!", qv::core::TmAviso);
}

void TSalvaRelatorio::SalvaRelatorioExtensao(const TRelatorio& r, TTipoExtensao tipo, const std::string& arquivo) {
  // There is no default case, which lets a compiler with switch warnings point out a kind that was
  // added but not handled.
  switch (tipo) {
    case tePDF:
      return SalvaExtensaoPDF(r, arquivo);
    case teDOC:
      return SalvaExtensaoDOC(r, arquivo);
    case teXLS:
      return SalvaExtensaoXLS(r, arquivo);
    case teTXT:
      return SalvaExtensaoTXT(r, arquivo);
    case teCSV:
      return SalvaExtensaoCSV(r, arquivo);
  }
}

report::PrintOptions TSalvaRelatorio::PrepareImpressoraPrinter(const TRelatorio& rReport) {
  report::PrintOptions opcoes;
  opcoes.jobTitle = rReport.def.frame.title;
  opcoes.duplexOff = false;
  // Zero stands for the printer's own copy count, not for printing nothing.
  opcoes.copies = 0;
  return opcoes;
}

report::PrintOptions TSalvaRelatorio::PrepareImpressoraScreen(const TRelatorio& rReport) {
  report::PrintOptions opcoes;
  opcoes.jobTitle = rReport.def.frame.title;
  return opcoes;
}

bool TSalvaRelatorio::Imprime(const TRelatorio& r, const report::PrintOptions& opcoes) {
  return report::Print(*r.Fluxo(), opcoes);
}

void TSalvaRelatorio::EnviaPorEmail(const TRelatorio& r, const std::string& destinatario, const std::string& assunto,
                                    const std::vector<std::string>& mensagem) {
  // The directory is deleted with its contents when this object goes out of scope, on a throw too,
  // so it must outlive EnviaEmail, which needs the PDF. A fresh directory per call keeps the fixed
  // file name from colliding between two mails. A failed PDF save raises before any mail is
  // attempted.
  QTemporaryDir pasta;
  if (!pasta.isValid()) throw std::runtime_error("Não foi possível preparar o relatório para o e-mail");
  const std::string pdf = pasta.filePath(QStringLiteral("Relatorio.pdf")).toStdString();
  SalvaExtensaoPDF(r, pdf);
  qv::core::TEmailDocumentos email;
  email.email = destinatario;
  email.Subject = assunto;
  email.arquivos = {pdf};
  email.msg = mensagem;
  if (!email.EnviaEmail()) throw std::runtime_error("Não foi possível enviar o relatório por e-mail");
}

}  // namespace qv::reports
