/*
 * Mails stored NF-e XML files to their recipients, one message per recipient. Control runs from
 * the note codes to a query, then to groups keyed by recipient, then to one mail per group. The
 * groups hold plain pointers to the rows the query step returned, so those rows must outlive the
 * sending. One TNFeUtils serves all groups, and its engine's note list is used to read each XML
 * and write it to a file that the mail attaches.
 */
#include "fiscal/nfe/envio/EnviarEmailUseCase.h"

#include "core/base/DAOUtils.h"
#include "core/base/Erros.h"
#include "core/net/DAOConexao.h"
#include "core/net/Email.h"
#include "core/net/Sessao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/MotorNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"

#include <filesystem>

namespace qv::nfe {

bool TEnviarEmailUseCase::executar(const std::vector<TNFe*>& pLista) {
  std::vector<std::int64_t> codigos;
  // A record without a usable code becomes 0 and simply takes part in the query's list.
  for (const TNFe* n : pLista) codigos.push_back(n->GetCampo("CODIGO").TryInt64().value_or(0));
  return executar(codigos);
}

bool TEnviarEmailUseCase::executar(const std::vector<std::int64_t>& pCodigos) {
  if (pCodigos.empty()) return false;
  // Owns the rows that grupos points into; it has to stay in scope until the loop below has ended.
  const auto linhas = CarregaEmails(pCodigos);
  const auto grupos = ValidaNFe(linhas);
  TNFeUtils utils(false, false);
  // Goes in ascending recipient code, the map's order. EnviaEmailDestinatario throws when a mail
  // fails, so the recipients after it are not tried, while the earlier ones already have their
  // message.
  for (const auto& [destinatario, grupo] : grupos) EnviaEmailDestinatario(grupo, utils);
  // False means there was nothing to send: no row passed the filters, or the query itself failed,
  // as CarregaEmails gives an empty list in both cases.
  return !grupos.empty();
}

// The filters live in the statement: the inner join drops recipients whose e-mail does not match
// the pattern, and the conditions keep only notes of the logged company with status 'A' and a
// non-blank XML. Codes {12,15} become "in (12,15)"; an empty list would give invalid SQL, so it
// returns no statement at all.
std::string TEnviarEmailUseCase::MontaSQL(const std::vector<std::int64_t>& pCodigos) {
  if (pCodigos.empty()) return {};
  std::string lista;
  for (auto c : pCodigos) lista += (lista.empty() ? "" : ",") + std::to_string(c);
  return " select \n"
         "   pessoa.pes_cd_pessoa as destinatario , \n"
         "   pessoa.pes_ds_email as email , \n"
         "   nfe.nfe_tx_xml as xml \n"
         " from nfe \n"
         "   join pessoa on pessoa.pes_cd_pessoa = nfe.nfe_cd_destinatario and pessoa.pes_ds_email ~ "
         "'^[A-Za-z0-9._%-]+@[A-Za-z0-9.-]+[.][A-Za-z]+$' \n"
         " where \n"
         " nfe.nfe_cd_nfe in (" + lista + ") and \n"
         " Trim(nfe.nfe_tx_xml) <> '' and \n"
         " nfe.nfe_cd_empresa = " + std::to_string(qv::core::EmpresaLogada()) + " and \n"
         "        nfe.nfe_fl_status = 'A' \n";
}

std::vector<std::unique_ptr<TNFeEmail>> TEnviarEmailUseCase::CarregaEmails(const std::vector<std::int64_t>& pCodigos) {
  std::vector<std::unique_ptr<TNFeEmail>> r;
  auto* dao = qv::core::TDAOConexao::Instancia();
  if (pCodigos.empty() || !dao) return r;
  qv::data::DataSet ds;
  // The field names must match the aliases in MontaSQL, since the rows are read back by these
  // names.
  ds.AddFieldDef("destinatario", qv::data::ftInteger);
  ds.AddFieldDef("email", qv::data::ftString, 150);
  ds.AddFieldDef("xml", qv::data::ftMemo);
  ds.CreateDataSet();
  try {
    if (!dao->SQLOpenExecute(MontaSQL(pCodigos), false, ds, "TEnviarEmailUseCase")) return r;
  } catch (const std::exception&) {
    return r;
  }
  for (ds.First(); !ds.Eof(); ds.Next()) {
    auto e = std::make_unique<TNFeEmail>();
    e->destinatario = ds.FieldByName("destinatario").Value().TryInt64().value_or(0);
    e->email = ds.FieldByName("email").AsString();
    e->xml = ds.FieldByName("xml").AsString();
    r.push_back(std::move(e));
  }
  return r;
}

std::map<std::int64_t, std::vector<const TNFeEmail*>> TEnviarEmailUseCase::ValidaNFe(
    const std::vector<std::unique_ptr<TNFeEmail>>& pLinhas) {
  std::map<std::int64_t, std::vector<const TNFeEmail*>> r;
  for (const auto& l : pLinhas) {
    // The first row of a recipient gathers all of that recipient's rows at once, so later rows of
    // the same one are skipped. Rows of recipients 7, 9, 7 give group 7 with the first and third
    // rows and group 9 with the second.
    if (r.count(l->destinatario)) continue;
    auto& grupo = r[l->destinatario];
    for (const auto& o : pLinhas)
      if (o->destinatario == l->destinatario && !qv::text::Apara(o->xml).empty()) grupo.push_back(o.get());
    // Removes the entry that operator[] created, so a recipient without any XML never reaches the
    // sending and doesn't count in executar's result.
    if (grupo.empty()) r.erase(l->destinatario);
  }
  return r;
}

void TEnviarEmailUseCase::EnviaEmailDestinatario(const std::vector<const TNFeEmail*>& pGrupo, TNFeUtils& pUtils) {
  if (pGrupo.empty()) return;
  auto& notas = pUtils.NFe().NotasFiscais();
  auto& conf = static_cast<::nfe::TConfiguracoesNFe&>(pUtils.NFe().Configuracoes());
  std::string pasta = conf.Arquivos().PathNFe;
  // The folder is joined to the file name by plain concatenation further down, so "/notas" has to
  // become "/notas/".
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  std::filesystem::create_directories(pasta);
  std::vector<std::string> corpo;
  qv::core::TEmailDocumentos mail;
  for (const TNFeEmail* l : pGrupo) {
    std::string xml = l->xml;
    // A stored XML may be plain or encoded; these three beginnings mark the encoded form, which is
    // decoded first. Other texts are loaded as they are.
    if (xml.rfind("PD94", 0) == 0 || xml.rfind("PHBy", 0) == 0 || xml.rfind("PE5G", 0) == 0)
      xml = qv::core::TDAOUtils::DecodificaBlobString(xml);
    notas.LoadFromString(xml);
    // The list is not cleared between notes or recipients, so the note just loaded is the last
    // one, not the first.
    auto& nota = notas[notas.Count() - 1];
    const std::string chave = nota.NumID();
    nota.GravarXML(chave + "-nfe.xml", pasta);
    // Must be the same folder and name that GravarXML was given, because the mail finds the file
    // only by this path.
    mail.arquivos.push_back(pasta + chave + "-nfe.xml");
    const auto d = TNFeUtils::DetalheEmail(nota.NFe().Ide.nNF,
                                           dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", nota.NFe().Ide.dEmi), chave);
    corpo.insert(corpo.end(), d.begin(), d.end());
  }
  // The rows of a group come from the same person record, so the first row's address stands for
  // all.
  mail.email = pGrupo.front()->email;
  mail.Subject = "Envio de NF-e";
  mail.msg = TNFeUtils::GetLayoutPadraoEmail(corpo, false);
  if (!mail.EnviaEmail()) throw qv::core::AppError("Não foi possível enviar o email para " + mail.email + ".");
}

}  // namespace qv::nfe
