// The driver's printing, export and mail of stored notes: DANFE and correction-letter printouts,
// the DANFE as PDF and the XML in a folder the user picks (renamed by key, number and series), the
// event file, and the mail of one note (XML and PDF) or of several (their XML) in the standard
// HTML layout.
#include "fiscal/nfe/envio/NFeUtils.h"

#include "fiscal/nfe/envio/NFeUtilsInterno.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"

#include "core/base/DAOUtils.h"
#include "core/net/Email.h"
#include "engines/core/DFeDateTime.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/EventoNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeWebServices.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/RetEventoNFe.h"
#include "engines/nfe/MotorNFe.h"
#include "fiscal/nfe/registro/CartaCorrecaoNFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "engines/printouts/NFeDANFeRL.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qv::nfe {

namespace fs = std::filesystem;
using qv::data::Variant;

namespace impressao_detail {

std::function<std::string(const std::string&)>& EscolhePasta() {
  static std::function<std::string(const std::string&)> f;
  return f;
}

std::function<void(const std::string&)>& AbrePasta() {
  static std::function<void(const std::string&)> f;
  return f;
}

std::string ComBarra(std::string pasta) {
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  return pasta;
}

// The note list is emptied on every way out.
struct Esvazia {
  ::nfe::TNotasFiscais& notas;
  ~Esvazia() { notas.Clear(); }
};

// Gives the engine's file the export's name; when that fails the file keeps the engine's name.
void Renomeia(const std::string& de, const std::string& para) {
  std::error_code ec;
  fs::rename(de, para, ec);
}

std::string DataEmissao(const TNFe& n) {
  const Variant v = n.GetCampo("DATAHORAEMISSAO");
  return v.IsEmptyOrNull() ? std::string() : v.AsDateTime().ToString();
}

}  // namespace impressao_detail

namespace imp = impressao_detail;
using namespace utils_detail;

void TNFeUtils::SetEscolhePasta(std::function<std::string(const std::string&)> f) { imp::EscolhePasta() = std::move(f); }
void TNFeUtils::SetAbrePasta(std::function<void(const std::string&)> f) { imp::AbrePasta() = std::move(f); }

std::string TNFeUtils::NomeExportado(const std::string& pChave, int pNumero, int pSerie, const std::string& pExtensao) {
  return pChave + "-NFE" + std::to_string(pNumero) + "-" + std::to_string(pSerie) + "." + pExtensao;
}

bool TNFeUtils::CarregaArmazenado(std::int64_t pCodigo) {
  CarregaXML(pCodigo);
  return FNfe->NotasFiscais().Count() > 0;
}

bool TNFeUtils::CarregaArmazenado(const std::string& xml) {
  FNfe->NotasFiscais().Clear();
  if (!xml.empty()) FNfe->NotasFiscais().LoadFromString(xml);
  return FNfe->NotasFiscais().Count() > 0;
}

void TNFeUtils::PerguntaAbrePasta(const std::string& pasta) {
  if (qv::ui::service().message(qv::ui::MessageKind::Question,
                                Q("Salvo com sucesso na pasta:\n" + pasta + "\nDeseja abrir a pasta do arquivo?")) &&
      imp::AbrePasta())
    imp::AbrePasta()(pasta);
}

bool TNFeUtils::Imprime(std::int64_t pCodigo) {
  imp::Esvazia e{FNfe->NotasFiscais()};
  if (!CarregaArmazenado(pCodigo)) throw qv::core::AppError("XML NFe não localizado");
  qv::ui::service().closeWait();
  FNfe->NotasFiscais().Imprimir();
  return true;
}

bool TNFeUtils::PreviewDanfe(TNFe& pNfe) {
  imp::Esvazia e{FNfe->NotasFiscais()};
  FNfe->NotasFiscais().Clear();
  pNfe.OrdenarItens();
  if (Complementador()) Complementador()(pNfe, complementos_);
  const auto ctx = Contexto();
  // Only the groups a DANFE shows, and no signature: the note is not going anywhere.
  TPreencheNFe p(FNfe->NotasFiscais(), ctx);
  p.PreencheIdentificacao(pNfe);
  p.PreencheItensNFe(pNfe);
  p.PreencheTotais(pNfe);
  p.PreencheTransporte(pNfe);
  p.PreencheCobranca(pNfe);
  p.PreencheInformacoesAdicionais(pNfe);
  p.PreencheExportacao(pNfe);
  p.PreencheResponsavelTecnico(pNfe);
  FNfe->NotasFiscais().GerarNFe();
  qv::ui::service().closeWait();
  FNfe->NotasFiscais().Imprimir();
  return true;
}

void TNFeUtils::CarregaCartaDeCorrecao(TCartaCorrecaoNFe& pCarta) {
  auto& lista = FNfe->EventoNFe();
  lista.Evento.Clear();
  std::string xml = pCarta.GetCampo("XML").AsString();
  if (xml.rfind("PHBy", 0) == 0) xml = qv::core::TDAOUtils::DecodificaBlobString(xml);
  lista.LerXMLFromString(xml);
}

void TNFeUtils::ImprimeCartaDeCorrecao(TCartaCorrecaoNFe& pCarta) {
  CarregaCartaDeCorrecao(pCarta);
  FNfe->ImprimirEvento();
}

void TNFeUtils::ExportarPDF(std::int64_t pCodigo, const std::string* xmlLido) {
  const std::string pasta = imp::EscolhePasta() ? imp::ComBarra(imp::EscolhePasta()(imp::ComBarra(FDanfe->PathPDF()))) : std::string();
  if (std::string(qv::text::Apara(pasta)).empty()) return;
  imp::Esvazia e{FNfe->NotasFiscais()};
  if (!(xmlLido ? CarregaArmazenado(*xmlLido) : CarregaArmazenado(pCodigo)))
    throw qv::core::AppError("XML NFe não localizado");
  const auto anterior = FDanfe->PathPDF();
  FDanfe->SetPathPDF(pasta);
  FNfe->NotasFiscais().ImprimirPDF();
  FDanfe->SetPathPDF(anterior);
  const auto& nota = FNfe->NotasFiscais()[0];
  imp::Renomeia(pasta + nota.NumID() + "-nfe.pdf", pasta + NomeExportado(nota.NumID(), nota.NFe().Ide.nNF,
                                                                    nota.NFe().Ide.serie, "pdf"));
  PerguntaAbrePasta(pasta);
}

void TNFeUtils::ExportarXML(std::int64_t pCodigo, bool pSelecionaDiretorio, std::string& pCaminho, bool pExibeMSG) {
  if (pCodigo <= 0) return;
  pCaminho.clear();
  imp::Esvazia e{FNfe->NotasFiscais()};
  if (!CarregaArmazenado(pCodigo)) {
    Informa("XML NFe não localizado");
    return;
  }
  auto& notas = FNfe->NotasFiscais();
  auto& nota = notas[notas.Count() - 1];
  auto& conf = static_cast<::nfe::TConfiguracoesNFe&>(FNfe->Configuracoes());
  if (pSelecionaDiretorio) {
    pCaminho = imp::EscolhePasta() ? imp::EscolhePasta()(imp::ComBarra((qv::os::InstallRoot::DFe() / "NFe" / "XML" / "NFe").string()))
                              : std::string();
  } else {
    pCaminho = conf.Arquivos().GetPathNFe(nota.NFe().Ide.dEmi, nota.NFe().Emit.CNPJCPF);
  }
  if (std::string(qv::text::Apara(pCaminho)).empty()) return;
  pCaminho = imp::ComBarra(pCaminho);
  fs::create_directories(pCaminho);
  const std::string chave = nota.NumID();
  if (!nota.GravarXML(chave + "-nfe.xml", pCaminho)) return;
  if (pSelecionaDiretorio && pExibeMSG) {
    imp::Renomeia(pCaminho + chave + "-nfe.xml", pCaminho + NomeExportado(chave, nota.NFe().Ide.nNF, nota.NFe().Ide.serie, "xml"));
    PerguntaAbrePasta(pCaminho);
  }
}

void TNFeUtils::ExportarXMLEvento(std::int64_t pCodigo, std::string& vCaminho, bool pExibeMSG) {
  if (pCodigo <= 0) return;
  qv::reports::TConsulta consulta;
  auto campo = consulta.GetXMLNFeEvento(pCodigo, false);
  std::string xml = campo ? campo->Valor().AsString() : std::string();
  qv::text::TrocaTodos(xml, "&quot;", "\"");
  auto& lista = FNfe->EventoNFe();
  lista.Evento.Clear();
  lista.LerXMLFromString(xml);
  if (lista.Evento.Count() == 0) return;
  const auto& ev = lista.Evento[0].InfEvento;
  auto& conf = static_cast<::nfe::TConfiguracoesNFe&>(FNfe->Configuracoes());
  vCaminho = imp::ComBarra(conf.Arquivos().GetPathEvento(ev.tpEvento, ev.CNPJ));
  // The answer of this driver's last event send; a driver that sent nothing writes the stored one.
  const auto& retornos = FNfe->WebServices().EnvEvento().EventoRetorno().retEvento;
  const std::string conteudo = retornos.Count() && !retornos[0].RetInfEvento.XML.empty() ? retornos[0].RetInfEvento.XML : xml;
  fs::create_directories(vCaminho);
  const std::string arquivo = vCaminho + qv::text::CaracteresChave(ev.chNFe) + "-procEventoNFe.xml";
  FNfe->Gravar(arquivo, conteudo);
  if (pExibeMSG && fs::exists(arquivo))
    qv::ui::service().balloon(Q("Salvo com sucesso na pasta." + vCaminho + "\n\nClique para abrir a pasta dos arquivos XML."),
                              Q(vCaminho));
}

std::vector<std::string> DetalheEmailDocumento(const std::string& sigla, long long numero, const std::string& emissao,
                                               const std::string& chave) {
  return {"Número da " + sigla + "  : <b>" + std::to_string(numero) + "</b><br>",
          "Data de Emissão: <b>" + emissao + "</b><br>", "Chave de acesso: <b>" + chave + "</b><br><br>"};
}

std::string LinkFabricanteEmail() {
  // The maker's name and site are settings of the installation.
  const qv::os::IniFile ini(qv::os::InstallRoot::Conf() / "Sistema.ini");
  const std::string fabricante = ini.ReadString("Mervo", "Nome", "Mervo");
  const std::string site = ini.ReadString("Mervo", "Site", "https://www.mervo.com.br");
  return "<a href=\"" + qv::core::EscapaHtml(site) + "\" style=\"color:#FF5729\">" + qv::core::EscapaHtml(fabricante) +
         "</a>";
}

std::vector<std::string> LayoutEmailDocumentos(const std::vector<std::string>& pDetalhes, bool pPossuiPDF,
                                               const std::string& sigla, const std::string& nome) {
  std::vector<std::string> detalhe = {
      "<p align=\"justify\">Este é um serviço oferecido pela ", LinkFabricanteEmail(),
      " para disponibilizar as notas fiscais emitidas por seus clientes.",
      " Abaixo as informações sobre a(s) " + sigla + "(s) emitida(s): </p>"};
  detalhe.insert(detalhe.end(), pDetalhes.begin(), pDetalhes.end());
  std::vector<std::string> rodape = {"<p align=\"justify\">** O XML da " + nome +
                                     " encontra-se anexado ao EMAIL **</p>"};
  if (pPossuiPDF)
    rodape.push_back("<p align=\"justify\">** A Cópia da " + nome +
                     " está anexada ao email em formato de arquivo PDF **</p>");
  return qv::core::LayoutPadraoEmail("Prezado(a) Cliente:", detalhe, rodape);
}

std::vector<std::string> TNFeUtils::DetalheEmail(int pNumero, const std::string& pEmissao, const std::string& pChave) {
  return DetalheEmailDocumento("NF-e", pNumero, pEmissao, pChave);
}

std::vector<std::string> TNFeUtils::GetLayoutPadraoEmail(const std::vector<std::string>& pDetalhes, bool pPossuiPDF) {
  return LayoutEmailDocumentos(pDetalhes, pPossuiPDF, "NF-e", "Nota Fiscal Eletrônica");
}

std::vector<std::string> TNFeUtils::GetMensagemEmail(const TNFe& pNfe) {
  return GetLayoutPadraoEmail(DetalheEmail(qv::text::Estreito<int>(pNfe.GetCampo("NUMERONFE").TryInt64().value_or(0), "NUMERONFE"),
                                           imp::DataEmissao(pNfe), pNfe.GetCampo("CHAVEACESSO").AsString()),
                              true);
}

std::vector<std::string> TNFeUtils::GetMensagemEmail(const std::vector<TNFe*>& pListaNfe) {
  std::vector<std::string> linhas;
  for (const TNFe* n : pListaNfe) {
    auto d = DetalheEmail(qv::text::Estreito<int>(n->GetCampo("NUMERONFE").TryInt64().value_or(0), "NUMERONFE"), imp::DataEmissao(*n),
                          n->GetCampo("CHAVEACESSO").AsString());
    linhas.insert(linhas.end(), d.begin(), d.end());
  }
  return GetLayoutPadraoEmail(linhas, false);
}

bool TNFeUtils::EnviaEmail(TNFe& pNfe) {
  auto& ui = qv::ui::service();
  QString destino;
  if (const auto pessoa = pNfe.GetCampo("CODDESTINATARIO").TryInt64().value_or(0); pessoa > 0) {
    qv::core::TClasseBase p("TPessoa");
    if (p.Read(std::to_string(pessoa))) destino = Q(p.GetCampo("EMAIL").AsString());
  }
  // The address is asked over no wait screen.
  ui.closeWait();
  if (!ui.input(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), destino)) return false;
  imp::Esvazia e{FNfe->NotasFiscais()};
  try {
    Espera espera("Enviando NF-e, aguarde...", true);
    if (!CarregaArmazenado(Codigo(pNfe))) throw qv::core::AppError("XML NFe não localizado");
    auto& nota = FNfe->NotasFiscais()[0];
    const std::string pasta = imp::ComBarra((qv::os::InstallRoot::DFe() / "NFe" / "XML" / "Email").string());
    fs::create_directories(pasta);
    const std::string chave = nota.NumID();
    nota.GravarXML(chave + "-nfe.xml", pasta);
    const auto anterior = FDanfe->PathPDF();
    FDanfe->SetPathPDF(pasta);
    nota.ImprimirPDF();
    FDanfe->SetPathPDF(anterior);
    qv::core::TEmailDocumentos mail;
    mail.email = std::string(qv::text::Apara(destino.toStdString()));
    mail.Subject = "NF-e " + pNfe.GetCampo("NUMERONFE").AsString();
    mail.msg = GetMensagemEmail(pNfe);
    mail.arquivos = {pasta + chave + "-nfe.xml", pasta + chave + "-nfe.pdf"};
    if (!mail.EnviaEmail()) throw qv::core::AppError("Não foi possível enviar o email para " + mail.email + ".");
  } catch (const std::exception& ex) {
    Informa(ex.what());
    return false;
  }
  Informa("Email enviado com sucesso!");
  return true;
}

bool TNFeUtils::EnviaEmailVariosXml(const std::vector<TNFe*>& pListaNfe) {
  auto& ui = qv::ui::service();
  if (pListaNfe.empty()) {
    ui.message(qv::ui::MessageKind::Error, QStringLiteral("É necessário selecionar ao menos uma NF-e"));
    return false;
  }
  QString destino;
  ui.closeWait();
  if (!ui.input(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), destino)) return false;
  Espera espera("Enviando NF-e, aguarde...", true);
  imp::Esvazia e{FNfe->NotasFiscais()};
  auto& notas = FNfe->NotasFiscais();
  notas.Clear();
  auto& conf = static_cast<::nfe::TConfiguracoesNFe&>(FNfe->Configuracoes());
  const std::string pasta = imp::ComBarra(conf.Arquivos().PathNFe);
  fs::create_directories(pasta);
  qv::core::TEmailDocumentos mail;
  qv::reports::TConsulta consulta;
  for (TNFe* n : pListaNfe) {
    auto campo = consulta.GetXMLNFe(Codigo(*n), false);
    if (!campo || campo->Valor().AsString().empty()) continue;
    notas.LoadFromString(campo->Valor().AsString());
    auto& nota = notas[notas.Count() - 1];
    nota.GravarXML(nota.NumID() + "-nfe.xml", pasta);
    mail.arquivos.push_back(pasta + nota.NumID() + "-nfe.xml");
  }
  mail.email = std::string(qv::text::Apara(destino.toStdString()));
  mail.Subject = "Envio de NF-e";
  mail.msg = GetMensagemEmail(pListaNfe);
  if (!mail.EnviaEmail()) throw qv::core::AppError("Não foi possível enviar o email para " + mail.email + ".");
  ui.closeWait();
  Informa("Email enviado com Sucesso!");
  return true;
}

}  // namespace qv::nfe
