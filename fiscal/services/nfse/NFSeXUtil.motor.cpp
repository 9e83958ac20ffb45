// The provider-engine driver talking to the municipality: the engine set up from the logged
// company, the note filled from the record, and the issue, the query by RPS and the cancellation
// with what each writes back into the record and tells the user.
#include "fiscal/services/nfse/NFSeXUtil.h"

#include "app/integracao/Dominio.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "engines/core/DFeDateTime.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/services/nfse/ApoioDriverNFSe.h"
#include "fiscal/services/nfse/DriverComMotorImpl.h"
#include "fiscal/services/nfse/IbsCbsNFSe.h"
#include "fiscal/services/nfse/NFSe.h"
#include "fiscal/services/nfse/NFSeUtil.h"
#include "fiscal/services/nfse/PreenchimentoNFSe.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRequisicoes.h"
#include "nfse/provider/core/NFSeXWebservice.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/nacional/NFSeW_PadraoNacional.h"
#include "nfse/provider/printout/NFSeXDANFSeRL.h"
#include "platform/data/DateTime.h"
#include "platform/os/Versao.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

#include <cmath>
#include <filesystem>

namespace qv::servicos {

template class TDriverComMotor<nfse::provider::TMotorNFSeX, nfse::provider::danfse::TNFSeXDANFSeRL,
                               nfse::provider::TNotaFiscal>;

namespace fs = std::filesystem;
namespace np = nfse::provider;
using qv::core::API;
using qv::data::Variant;
using qv::nfe::driver::Espera;
using qv::nfe::driver::Linhas;

using apoio::CampoEmpresa;
using apoio::CodigoMunicipioEmpresa;
using apoio::Erro;
using apoio::Informa;
using apoio::Int;
using apoio::Txt;

namespace {

// The provider engine's enumerations in one scope, for the filling both drivers share.
struct EnumsProvedor {
  using enum np::TnfseSimNao;
  using enum np::TTipoRPS;
  using enum np::TnfseNaturezaOperacao;
  using enum np::TnfseRegimeEspecialTributacao;
  using enum np::TnfseSituacaoTributaria;
};

// A request that was built and sent but whose answer the engine could not read (its own connection
// code), as against an answer of the municipality.
bool SemResposta(const np::TNFSeWebserviceResponse& r) {
  if (r.EnvelopeEnvio.empty()) return false;
  for (int i = 0; i < r.Erros.Count(); ++i)
    if (r.Erros[i].Codigo == "X999") return true;
  return false;
}

// The national standard's provider, whose DPS carries the reform's group and is found by its key.
bool Nacional(const std::string& provedor) { return provedor == "PadraoNacional"; }

// The provider's standing in the Simples Nacional as the national DPS states it (opSimpNac), from the
// company's regime: the Simples Nacional and past its sub-limit ME/EPP, the MEI, every other not an optant.
np::TOptanteSN OptanteSN(const std::string& tipoImposto) {
  if (tipoImposto == "3" || tipoImposto == "6") return np::osnOptanteMEEPP;
  if (tipoImposto == "4") return np::osnOptanteMEI;
  return np::osnNaoOptante;
}

// The national tax code (cTribNac) of a federal list item: its item and subitem and the national list's
// first breakdown ("14.01" is 140101).
std::string TributacaoNacional(const std::string& item) {
  const std::string d = qv::text::SoDigitos(item);
  return d.size() == 4 ? d + "01" : d;
}

// The application that writes the national standard's documents, as their layout asks (1 to 20 characters).
std::string VersaoAplicativo() { return ("Quorvane " + qv::os::Versao::Programa()).substr(0, 20); }

// The national cancellation event's reason (cMotivo) of the reason the user chose: an error in the issue (1)
// and a service not rendered (2) are the layout's own, every other is "others" (9).
int MotivoNacional(int codigo) { return codigo == 1 || codigo == 2 ? codigo : 9; }

// The answer to a cancellation: its errors shown to the user (false), or the record cancelled (true); the
// wait closes before any message.
bool RegistraCancelamento(TNFSe& r, const np::TNFSeWebserviceResponse& c, Espera& espera) {
  if (c.Erros.Count()) {
    espera.Fecha();
    apoio::Informa(TNFSeXUtil::LinhasErro(c.Erros));
    return false;
  }
  if (!c.Sucesso) return false;
  r.SetCampo("SITUACAO", Variant(std::int64_t{kNFSeCancelada}));
  r.SetCamposCarregados(true);
  r.Atualiza();
  espera.Fecha();
  return true;
}

// The lines the user reads after an issue or a query.
std::string Retorno(np::TNotaFiscal* n) {
  if (!n) return Linhas({" Retorno:"});
  return apoio::RetornoNota(n->NomeArq, n->NFSe().Numero, n->NFSe().CodigoVerificacao);
}

}  // namespace

void TNFSeXUtil::SetPedeMotivo(PedeMotivo f) { apoio::SetPedeMotivo(std::move(f)); }

TNFSeXUtil::TNFSeXUtil(int codMunicipio) : codMunicipio_(codMunicipio) {}

TNFSeXUtil::TNFSeXUtil() : codMunicipio_(CodigoMunicipioEmpresa()) {}

TNFSeXUtil::~TNFSeXUtil() = default;

const std::string& TNFSeXUtil::ProvedorNFSe() {
  NFSe();
  return provedorNFSe_;
}

void TNFSeXUtil::Configura() {
  qv::app::TEmpresaConfiguracao cfg;
  const auto pastas = PastasNFSe::DaInstalacao();
  preenchimento::ConfiguraComum(*motor_, *this, cfg, pastas);
  const auto& secao = cfg.NFSe();

  auto& conf = motor_->Configuracoes();
  auto& geral = conf.Geral();
  geral.MontarPathSchema = true;
  geral.Emitente.WSUser = secao.usuario();
  geral.Emitente.WSSenha = secao.senha();
  geral.Emitente.WSFraseSecr = secao.frasesecreta();
  // The municipalities' addresses are installation data; without the file the built-in rows stand.
  qv::nfe::ServicosDaInstalacao(conf.Arquivos(), "NFSeXServicos.ini");
  // The municipality picks the provider and its layout; a company the engine does not serve
  // gets the engine's own refusal here, before anything is filled.
  geral.SetCodigoMunicipio(codMunicipio_);
  provedorNFSe_ = geral.xProvedor();
  qv::nfe::VerificaValidadeCertificado(motor_->SSL());

  danfe_ = std::make_unique<np::danfse::TNFSeXDANFSeRL>();
  danfe_->SetComponenteNFSe(motor_.get());
  danfe_->SetPathPDF(pastas.PastaPDF(secao.CaminhoPDF()).string());
  if (fs::exists(pastas.logo)) danfe_->Prestador.Logo = pastas.logo.string();
}

void TNFSeXUtil::PreencheNFSe(const TNFSe& r) {
  auto& motor = NFSe();
  const preenchimento::Opcoes o{provedorNFSe_, motor.Configuracoes().WebServices().Ambiente != dfeConversao::taProducao,
                                true};
  motor.NotasFiscais().Clear();
  auto& n = motor.NotasFiscais().New().NFSe();

  preenchimento::PoeIdentificacao<EnumsProvedor>(n, r, o);
  n.Competencia = n.DataEmissao;
  n.StatusRps = StatusRps(qv::text::Estreito<int>(Int(r, "SITUACAO"), "SITUACAO"));
  n.OrgaoGerador.CodigoMunicipio = API::RemoveMascara(CampoEmpresa("CODMUNICIPIO"));
  n.OrgaoGerador.Uf = CampoEmpresa("UF");

  // Provider: the company.
  n.Prestador.IdentificacaoPrestador.CpfCnpj = API::RemoveMascara(CampoEmpresa("CNPJ"));
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = API::RemoveMascara(CampoEmpresa("IM"));
  n.Prestador.Endereco.CodigoMunicipio = API::RemoveMascara(CampoEmpresa("CODMUNICIPIO"));
  n.Prestador.RazaoSocial = API::TrocaCaracterEspecial(CampoEmpresa("RAZAO"));
  if (o.provedor == "ISS.NET") n.Prestador.cUF = qv::text::LeInteiro<int>(n.Prestador.Endereco.CodigoMunicipio.substr(0, 2)).value_or(0);

  preenchimento::PoeTomador(n.Tomador, r, o);
  preenchimento::PoeIntermediario(r, [&](const std::string& nome, const apoio::DocumentoPessoa& doc) {
    n.Intermediario.RazaoSocial = nome;
    n.Intermediario.Identificacao.CpfCnpj = doc.cpfCnpj;
    n.Intermediario.Identificacao.InscricaoMunicipal = doc.inscricaoMunicipal;
  });
  preenchimento::PoeServicos<EnumsProvedor>(n.Servico, r, o, [](auto& linha, const qv::core::TClasseBase& i) {
    linha.Quantidade = apoio::Num(i, "QUANTIDADE");
    linha.CodServ = Txt(i, "CODMUNICIPAL");
  });
  // The service's NBS (its nine digits), which the national standard's DPS carries as cNBS.
  for (const auto& item : r.ListNFSeItem)
    if (const auto nbs = apoio::Int(*item, "CODIGONBS"); nbs > 0) n.Servico.CodigoNBS = std::to_string(nbs);
  n.Servico.ResponsavelRetencao = np::rtTomador;
  n.OptanteSN = OptanteSN(CampoEmpresa("TIPOIMPOSTO"));
  n.verAplic = VersaoAplicativo();
  if (Nacional(provedorNFSe_)) {
    // The competence is the day the service was rendered (dCompet), the note's date, not the moment the DPS
    // is written: it decides the year's rates and whether the group is owed.
    if (n.DataEmissaoRps > 0) n.Competencia = std::floor(n.DataEmissaoRps);
    n.Servico.ItemListaServico = TributacaoNacional(n.Servico.ItemListaServico);
    // The national standard's municipal code is the municipality's three-character breakdown of the
    // national code; the item of a municipal list (the ABRASF layouts' code) is none.
    if (qv::text::Apara(n.Servico.CodigoTributacaoMunicipio).size() != 3) n.Servico.CodigoTributacaoMunicipio.clear();
    // The ISSQN as the national DPS states it: the note's rate and whether the taker withholds it.
    auto& mun = n.Servico.Valores.tribMun;
    mun.pAliq = n.Servico.Valores.Aliquota;
    mun.tpRetISSQN = n.Servico.Valores.IssRetido == np::stRetencao ? np::trRetidoPeloTomador : np::trNaoRetido;
    ibscbs::PoeIbsCbs(n, r);
  }
}

// Asks the municipality for the record's RPS; true when it answered with the note, which the
// record then takes (its XML, verification code, status and number).
bool TNFSeXUtil::ConsultaRps(TNFSe& r) {
  auto& motor = NFSe();
  if (Nacional(provedorNFSe_)) return ConsultaNacional(r);
  const auto rps = r.GetCampo("NUMERORPS").TryInt64().value_or(0);
  const auto emissao =
      r.GetCampo("DATAEMISSAO").IsEmptyOrNull() ? qv::data::Date::Hoje() : r.GetCampo("DATAEMISSAO").AsDate();
  motor.NotasFiscais().Clear();
  motor.ConsultarNFSePorRps(NumeroRpsConsulta(emissao, rps), Txt(r, "SERIE"), "1", "");
  const auto& c = motor.WebService().ConsultaNFSeporRps;
  return c.Sucesso && RegistraConsulta(r, c.CodigoVerificacao);
}

// The note a query brought into the engine's list, into the record: its XML, the protocol, the status the
// query leaves, its number and its IBS/CBS. False when the answer held no note.
bool TNFSeXUtil::RegistraConsulta(TNFSe& r, const std::string& protocolo) {
  auto& motor = NFSe();
  if (!motor.NotasFiscais().Count()) return false;
  const std::string xml = motor.NotasFiscais()[0].XmlNfse();
  if (xml.empty()) return false;
  motor.NotasFiscais().Clear();
  motor.NotasFiscais().LoadFromString(xml, true);
  const auto& nota = motor.NotasFiscais()[0].NFSe();
  r.SetCampo("XML", Variant(xml));
  r.SetCampo("PROTOCOLO", Variant(protocolo));
  r.SetCampo("SITUACAO", Variant(std::int64_t{SituacaoDaConsulta(nota.SituacaoNfse)}));
  r.SetCampo("NUMERONFSE", Variant(nota.Numero));
  ibscbs::RegistraIbsCbs(r, nota);
  r.SetCamposCarregados(true);
  r.Atualiza();
  return true;
}

// The national platform answers a DPS by its identifier with the note's key, and the note by its key: the
// key the record kept, else the one the record's DPS was issued under.
bool TNFSeXUtil::ConsultaNacional(TNFSe& r) {
  auto& motor = NFSe();
  std::string chave = qv::text::SoDigitos(Txt(r, "PROTOCOLO"));
  if (chave.size() != 50) {
    PreencheNFSe(r);
    const std::string id = np::TNFSeW_PadraoNacional::IdDPS(motor.NotasFiscais()[0].NFSe());
    motor.NotasFiscais().Clear();
    motor.ConsultarDPSPorChave(id);
    const auto& d = motor.WebService().ConsultaNFSeporRps;
    if (!d.Sucesso || d.idNota.empty()) return false;
    chave = d.idNota;
  }
  motor.NotasFiscais().Clear();
  motor.ConsultarNFSePorChave(chave);
  return motor.WebService().ConsultaNFSe.Sucesso && RegistraConsulta(r, chave);
}

bool TNFSeXUtil::CancelaNacional(TNFSe& r, const std::pair<int, std::string>& motivo, Espera& espera) {
  auto& motor = NFSe();
  const std::string chave = qv::text::SoDigitos(Txt(r, "PROTOCOLO"));
  if (chave.size() != 50)
    throw qv::core::AppError("Atenção", "A NFS-e não tem a chave de acesso da plataforma nacional: consulte-a antes "
                                        "de cancelar.");
  np::TInfEvento ev;
  auto& p = ev.pedRegEvento;
  p.tpAmb = motor.Configuracoes().WebServices().Ambiente == dfeConversao::taProducao ? 1 : 2;
  p.verAplic = VersaoAplicativo();
  p.dhEvento = dfe::Agora();
  p.chNFSe = chave;
  p.nPedRegEvento = 1;
  p.tpEvento = np::teCancelamento;
  p.cMotivo = MotivoNacional(motivo.first);
  p.xMotivo = motivo.second;
  motor.EnviarEvento(ev);
  return RegistraCancelamento(r, motor.WebService().EnviarEvento, espera);
}

void TNFSeXUtil::Enviar(TNFSe& r) {
  if (!apoio::Substituta(r)) Emitir(r);
  if (qv::text::Apara(Txt(r, "PROTOCOLO")).empty()) ConsultaNFSePorRPS(r);
}

void TNFSeXUtil::Consultar(TNFSe& r) {
  if (!apoio::Substituta(r)) ConsultaNFSePorRPS(r);
}

void TNFSeXUtil::Substituir(TNFSe&) { throw qv::core::AppError(std::string(kSubstituicaoIndisponivel)); }

void TNFSeXUtil::Emitir(TNFSe& r) {
  const auto situacao = Int(r, "SITUACAO");
  if (situacao > kNFSeEnviada) {
    Erro("NFS-e já emitida.");
    return;
  }
  Espera espera("Enviando. Aguarde ...");
  if (situacao == kNFSeEnviada) {
    // A send whose outcome was never read: the municipality may hold the note already, and a
    // second issue of the same RPS must not happen. Sent again only when it answers without it.
    if (ConsultaRps(r)) {
      espera.Fecha();
      auto& nota = NFSe().NotasFiscais()[0];
      Informa(Retorno(&nota) + Linhas({std::string(TextoSituacao(nota.NFSe().SituacaoNfse))}));
      return;
    }
    if (NFSe().WebService().ConsultaNFSeporRps.ArquivoRetorno.empty()) {
      espera.Fecha();
      Informa(std::string(apoio::kLoteEmProcessamento) + "\r\n" + LinhasErro(NFSe().WebService().ConsultaNFSeporRps.Erros));
      return;
    }
  }
  // A note of the national standard that owes the reform's group goes only with it.
  PreencheNFSe(r);
  if (Nacional(provedorNFSe_)) {
    const auto& nota = NFSe().NotasFiscais()[0].NFSe();
    const int dia = qv::text::LeInteiro<int>(dfe::FormatDateTime("yyyymmdd", nota.Competencia)).value_or(0);
    if (const auto p = ibscbs::Pendencias(r, ibscbs::Devido(dia, nota.OptanteSN != np::osnNaoOptante)); !p.empty()) {
      espera.Fecha();
      Erro(Linhas(p));
      return;
    }
  }
  // The company's own counter: two sends in the same second never share a batch.
  const int lote = TNFSe::ProximoLote();
  auto& motor = NFSe();
  motor.Emitir(std::to_string(lote), ModoEnvio(), false);
  const auto& e = motor.WebService().Emite;
  const auto emProcessamento = [&](const std::string& texto) {
    apoio::RegistraLoteEmProcessamento(r, lote, e.Protocolo);
    r.SetCamposCarregados(true);
    r.Atualiza();
    espera.Fecha();
    Informa(texto);
  };
  try {
    if (SemResposta(e)) {
      // The request went out and no readable answer came back: the municipality may have issued
      // the note, so it stays sent with its batch, to be asked for before any new send.
      return emProcessamento(std::string(apoio::kLoteEmProcessamento) + "\r\n" + LinhasErro(e.Erros));
    }
    if (e.Erros.Count()) {
      espera.Fecha();
      Informa(LinhasErro(e.Erros));
      return;
    }
    if (!e.Sucesso) {
      espera.Fecha();
      Erro("Falha ao gerar NFS-e!");
      return;
    }
    const std::string xml = motor.NotasFiscais().Count() ? motor.NotasFiscais()[0].XmlNfse() : std::string();
    // An answer that accepts the RPS without bringing its note (a batch to be processed later) leaves
    // it sent, to be asked for; it is never authorised with nothing to show for it.
    if (e.NumeroNota.empty() || xml.empty()) return emProcessamento(apoio::kLoteEmProcessamento);
    motor.NotasFiscais().Clear();
    motor.NotasFiscais().LoadFromString(xml, true);
    RegistraEmissao(r, e, xml);
    ibscbs::RegistraIbsCbs(r, motor.NotasFiscais()[0].NFSe());
    r.SetCamposCarregados(true);
    r.Atualiza();
  } catch (const std::exception&) {
    return emProcessamento(apoio::kLoteEmProcessamento);
  }
  // The note is authorised and saved: what follows can only be reported, never undo it.
  try {
    if (qv::app::TDominio::UsaDominio()) {
      qv::reports::TConsulta consulta;
      const auto codigo = Int(r, "CODIGO");
      if (auto x = consulta.GetXMLNFSe(codigo, true))
        qv::nfe::driver::EnviaContabilidade(qv::app::kModuloNFSe, codigo, x->Valor().AsString());
    }
  } catch (const std::exception& ex) {
    Erro(std::string("Integração contábil: ") + ex.what());
  }
  espera.Fecha();
  Informa(Retorno(motor.NotasFiscais().Count() ? &motor.NotasFiscais()[0] : nullptr));
  try {
    if (EnvioSimplificadoImprime && motor.NotasFiscais().Count()) motor.NotasFiscais().Imprimir();
    if (EnvioSimplificadoEnviaEmail &&
        qv::ui::service().message(qv::ui::MessageKind::Question, QStringLiteral("Deseja enviar Email do documento?")))
      EnviaEmail(r);
  } catch (const std::exception& ex) {
    Erro(ex.what());
  }
}

void TNFSeXUtil::ConsultaNFSePorRPS(TNFSe& r) {
  auto& motor = NFSe();
  Limpa limpa{motor};
  Espera espera("Consultando NFS-e ...");
  try {
    const bool achou = ConsultaRps(r);
    const auto& c = motor.WebService().ConsultaNFSeporRps;
    if (!achou && !motor.NotasFiscais().Count()) {
      // Nothing came back to read: the municipality's own lines say why.
      espera.Fecha();
      Informa(Linhas({" Retorno:", std::string(TextoSituacao(np::snSubstituido))}) + LinhasErro(c.Erros));
      return;
    }
    auto* nota = &motor.NotasFiscais()[0];
    espera.Fecha();
    Informa(Retorno(nota) + Linhas({std::string(TextoSituacao(nota->NFSe().SituacaoNfse))}));
  } catch (const std::exception& ex) {
    const std::string m = ex.what();
    if (m.empty()) throw qv::core::AppError(apoio::kLoteEmProcessamento);
    throw qv::core::AppError("Erro na NFSE", m);
  }
}

bool TNFSeXUtil::Cancelar(TNFSe& r) {
  if (r.GetCampo("SITUACAO").TryInt64().value_or(0) == kNFSeCancelada)
    throw qv::core::AppError("Quorvane", "NFS-e já cancelada anteriormente.");
  auto& motor = NFSe();
  Limpa limpa{motor};
  Espera espera("Cancelando NFS-e ...");
  const auto motivo = apoio::Motivo();
  if (!motivo || motivo->first == 0) return false;
  if (Nacional(provedorNFSe_)) {
    if (!CancelaNacional(r, *motivo, espera)) return false;
    Informa(Linhas({"Parâmetros de Envio", "Chave da NFS-e: " + Txt(r, "PROTOCOLO"), " Retorno:",
                    "Situação: Cancelamento registrado",
                    "Data/Hora: " + dfe::FormatDateTime("dd/mm/yyyy", motor.WebService().EnviarEvento.Data)}));
    return true;
  }
  const std::string codigo = CodigoCancelamento(motor.Configuracoes().Geral().Provedor, motivo->first);

  motor.NotasFiscais().Clear();
  motor.NotasFiscais().LoadFromString(TNFSe::XmlArmazenado(Txt(r, "XML")), false);
  np::TNFSe vazia;
  const np::TNFSe& carregada = motor.NotasFiscais().Count() ? motor.NotasFiscais()[0].NFSe() : vazia;
  const auto pedido = PedidoCancelamento(r, carregada, codigo, motivo->second, motor.NotasFiscais().NumeroLote);
  motor.Configuracoes().Geral().ConsultaAposCancelar = false;
  motor.CancelarNFSe(pedido);
  try {
    const auto& c = motor.WebService().CancelaNFSe;
    if (!RegistraCancelamento(r, c, espera)) return false;
    const auto& ret = *c.RetCancelamento;
    Informa(Linhas({"Parâmetros de Envio", "Número da NFSe: " + pedido.NumeroNFSe, "Série da NFSe: " + pedido.SerieNFSe,
                    " Retorno:", "Situação: " + ret.Situacao,
                    "Data/Hora: " + (ret.DataHora ? dfe::FormatDateTime("dd/mm/yyyy", ret.DataHora) : std::string()),
                    "Mensagem : " + ret.MsgCanc, "Link     : " + ret.Link}));
    return true;
  } catch (const qv::core::AppError&) {
    throw;
  } catch (const std::exception& ex) {
    const std::string m = ex.what();
    if (m.empty()) throw qv::core::AppError(apoio::kLoteEmProcessamento);
    throw qv::core::AppError("Erro na NFSE", m);
  }
}

}  // namespace qv::servicos
