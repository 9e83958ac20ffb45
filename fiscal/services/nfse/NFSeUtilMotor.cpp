// The classic-engine driver talking to the municipality: the engine set up from the logged company
// and its municipality's parameter files, the RPS filled from the record, and the send with its
// batch query, the queries, the substitution, the cancellation, the printout and the mail, with
// what each writes back into the record and tells the user.
#include "fiscal/services/nfse/NFSeUtil.h"

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/net/Email.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/services/nfse/ApoioDriverNFSe.h"
#include "fiscal/services/nfse/DriverComMotorImpl.h"
#include "fiscal/services/nfse/NFSe.h"
#include "fiscal/services/nfse/PreenchimentoNFSe.h"
#include "nfse/classic/ComponenteNFSe.h"
#include "nfse/classic/NFSeServicos.h"
#include "nfse/classic/NotasFiscais.h"
#include "nfse/classic/printout/NFSeDANFSeRL.h"
#include "platform/data/DateTime.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace qv::servicos {

template class TDriverComMotor<nfse::classic::TMotorNFSeClassico, nfse::classic::danfse::TNFSeDANFSeRL,
                               nfse::classic::NotaFiscal>;

namespace fs = std::filesystem;
namespace nc = nfse::classic;
using qv::core::API;
using qv::data::Variant;
using qv::nfe::driver::Espera;
using qv::nfe::driver::Linhas;
using apoio::CampoEmpresa;
using apoio::Erro;
using apoio::Informa;
using apoio::Int;
using apoio::Txt;

namespace {

std::function<void(unsigned)>& Aguardar() {
  static std::function<void(unsigned)> f;
  return f;
}

// The classic engine's enumerations in one scope, for the filling both drivers share.
struct EnumsClassico {
  using enum nc::TnfseSimNao;
  using enum nc::TnfseTipoRPS;
  using enum nc::TnfseNaturezaOperacao;
  using enum nc::TnfseRegimeEspecialTributacao;
  using enum nc::TnfseSituacaoTributaria;
};

}  // namespace

void TNFSeUtil::SetAguardar(std::function<void(unsigned)> f) { Aguardar() = std::move(f); }

TNFSeUtil::TNFSeUtil() = default;

TNFSeUtil::~TNFSeUtil() = default;

const std::string& TNFSeUtil::ProvedorNFSe() {
  NFSe();
  return provedorNFSe_;
}

void TNFSeUtil::Configura() {
  qv::app::TEmpresaConfiguracao cfg;
  const auto pastas = PastasNFSe::DaInstalacao();
  preenchimento::ConfiguraComum(*motor_, *this, cfg, pastas);
  const auto& secao = cfg.NFSe();

  auto& conf = motor_->Configuracoes();
  auto& geral = conf.Geral();
  geral.PathIniCidades = pastas.arqIni.string();
  geral.PathIniProvedor = pastas.arqIni.string();
  geral.SenhaWeb = secao.senha();
  geral.UserWeb = secao.usuario();
  geral.Emitente.WebUser = secao.usuario();
  geral.Emitente.WebSenha = secao.senha();
  geral.Emitente.WebFraseSecr = secao.frasesecreta();
  // The municipality's parameter files pick the provider and its layout; a municipality they do
  // not know is refused here, before anything is filled.
  geral.SetCodigoMunicipio(apoio::CodigoMunicipioEmpresa());
  provedorNFSe_ = geral.xProvedor();
  conf.Certificados().VerificarValidade = true;

  auto& arq = conf.Arquivos();
  arq.SalvarApenasNFSeProcessadas = true;
  arq.SetPathSchemas(pastas.Schemas(provedorNFSe_).string());

  auto& ws = conf.WebServices();
  ws.AguardarConsultaRet = 0;
  ws.SetIntervaloTentativas(0);
  ws.SetTentativas(5);
  // A municipality's homologation service of this installation may bring the issuer of its certificate.
  const fs::path ca = qv::os::InstallRoot::Conf() / "NFeServicos-ca.pem";
  if (fs::exists(ca)) dfe::TDFeHttpCurl::SetArquivoCA(ca.string());
  if (Aguardar()) motor_->Aguardar = Aguardar();
  qv::nfe::VerificaValidadeCertificado(motor_->SSL());

  danfe_ = std::make_unique<nc::danfse::TNFSeDANFSeRL>();
  danfe_->SetComponenteNFSe(motor_.get());
  danfe_->SetPathPDF(pastas.PastaPDF(secao.CaminhoPDF()).string());
  if (fs::exists(pastas.logo)) danfe_->Logo = pastas.logo.string();
  if (fs::exists(pastas.logoPrefeitura)) danfe_->Prefeitura = pastas.logoPrefeitura.string();
  danfe_->Sistema = "Quorvane";
  danfe_->TipoDANFSE = nc::tpPadrao;
  danfe_->DetalharServico = true;
  // A note as the municipality returns it names its provider by CNPJ and registration only (ABRASF v2):
  // the DANFSe then prints the company's name and identification.
  danfe_->RazaoSocial = CampoEmpresa("RAZAO");
  danfe_->CNPJ_Prestador = API::RemoveMascara(CampoEmpresa("CNPJ"));
  danfe_->InscMunicipal = API::RemoveMascara(CampoEmpresa("IM"));
  danfe_->UF = CampoEmpresa("UF");
}

void TNFSeUtil::PreencheNFSe(const TNFSe& r) {
  auto& motor = NFSe();
  const preenchimento::Opcoes o{provedorNFSe_, motor.Configuracoes().WebServices().Ambiente != dfeConversao::taProducao,
                                false};
  motor.NotasFiscais().Clear();
  motor.NotasFiscais().Transacao = true;
  auto& n = motor.NotasFiscais().Add().NFSe();

  preenchimento::PoeIdentificacao<EnumsClassico>(n, r, o);
  n.Status = StatusRps(qv::text::Estreito<int>(Int(r, "SITUACAO"), "SITUACAO"));

  // Provider: the company.
  const std::string municipioEmpresa = API::RemoveMascara(CampoEmpresa("CODMUNICIPIO"));
  n.Prestador.Cnpj = API::RemoveMascara(CampoEmpresa("CNPJ"));
  n.Prestador.InscricaoMunicipal = API::RemoveMascara(CampoEmpresa("IM"));
  n.PrestadorServico.Endereco.CodigoMunicipio = municipioEmpresa;
  n.PrestadorServico.RazaoSocial = CampoEmpresa("RAZAO");
  if (o.provedor == "ISS.NET") {
    // ISS.NET's placeholder credentials are installation settings, not texts of the program.
    const qv::os::IniFile ini(qv::os::InstallRoot::Conf() / "Sistema.ini");
    n.Prestador.Senha = ini.ReadString("NFSe", "SenhaISSNet", "teste");
    n.Prestador.FraseSecreta = ini.ReadString("NFSe", "FraseSecretaISSNet", "fraseteste123");
    n.Prestador.cUF = qv::text::LeInteiro<int>(municipioEmpresa.substr(0, 2)).value_or(0);
  }

  preenchimento::PoeTomador(n.Tomador, r, o);
  preenchimento::PoeIntermediario(r, [&](const std::string& nome, const apoio::DocumentoPessoa& doc) {
    n.IntermediarioServico.RazaoSocial = nome;
    n.IntermediarioServico.CpfCnpj = doc.cpfCnpj;
    n.IntermediarioServico.InscricaoMunicipal = doc.inscricaoMunicipal;
  });
  preenchimento::PoeServicos<EnumsClassico>(n.Servico, r, o, [](auto& linha, const qv::core::TClasseBase& i) {
    linha.Quantidade = apoio::Din(apoio::Num(i, "QUANTIDADE"));
    linha.Codigo = Txt(i, "CODMUNICIPAL");
  });
  n.Servico.ResponsavelRetencao = nc::ptTomador;
}

bool TNFSeUtil::RegistraConsulta(TNFSe& r, bool somaStatus) {
  auto& motor = NFSe();
  const auto& c = motor.ConsLote();
  if (c.Situacao != "4") return false;
  // A processed batch whose reply brings no note with its number settles nothing: the record stays as
  // it was, to be asked for again, never authorised with nothing to show for it.
  auto* nota = NotaEmitida();
  if (!nota) return false;
  r.SetCampo("XML", Variant(c.RetWS));
  r.SetCampo("LOTE", Variant(std::int64_t{qv::text::LeInteiro<long long>(c.NumeroLote).value_or(0)}));
  r.SetCampo("PROTOCOLO", Variant(c.Protocolo));
  // A cancellation the municipality accepted stands, whatever its batch query still shows.
  const int situacao = somaStatus ? SituacaoDaConsulta(nota->NFSe().Status) : kNFSeAutorizada;
  r.SetCampo("SITUACAO", Variant(std::int64_t{Int(r, "SITUACAO") == kNFSeCancelada ? kNFSeCancelada : situacao}));
  r.SetCampo("NUMERONFSE", Variant(nota->NFSe().Numero));
  r.SetCamposCarregados(true);
  r.Atualiza();
  return true;
}

void TNFSeUtil::Enviar(TNFSe& r) {
  if (apoio::Substituta(r)) Substituir(r);
  else EnviaLote(r);
}

void TNFSeUtil::Consultar(TNFSe& r) {
  if (apoio::Substituta(r)) ConsultaSubstituicao(r);
  else ConsultaLote(r);
}

void TNFSeUtil::EnviaLote(TNFSe& r) {
  const auto situacao = Int(r, "SITUACAO");
  if (situacao > kNFSeEnviada) {
    Erro("NFS-e já emitida.");
    return;
  }
  if (situacao == kNFSeEnviada && !Txt(r, "PROTOCOLO").empty()) {
    // A batch whose outcome was never read: the municipality holds it, and the same RPS must not be
    // issued twice. It is asked for instead.
    ConsultaLote(r);
    return;
  }
  auto& motor = NFSe();
  Limpa limpa{motor};
  Espera espera("Enviando. Aguarde ...");
  // The company's own counter: two sends in the same second never share a batch.
  const int lote = TNFSe::ProximoLote();
  PreencheNFSe(r);
  motor.NotasFiscais().NumeroLote = std::to_string(lote);
  if (!motor.Enviar(std::to_string(lote), false)) return;
  const std::string protocolo = motor.EnviarLoteRPS().Protocolo;
  const auto emProcessamento = [&](const std::string& texto) {
    // Not processed yet, or not read: the batch and protocol are kept, so that the note is consulted
    // and never issued twice.
    apoio::RegistraLoteEmProcessamento(r, lote, protocolo);
    r.SetCamposCarregados(true);
    r.Atualiza();
    espera.Fecha();
    Informa(texto);
  };
  try {
    (motor.Aguardar ? motor.Aguardar : [](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); })(
        5000);
    motor.ConsultarLoteRps(std::to_string(lote), protocolo);
    if (!RegistraConsulta(r, false)) return emProcessamento(motor.ConsLote().aMsg);
  } catch (const std::exception&) {
    return emProcessamento(apoio::kLoteEmProcessamento);
  }
  espera.Fecha();
  auto* nota = NotaEmitida();
  Informa(apoio::RetornoNota(nota->NomeArq, nota->NFSe().Numero, nota->NFSe().CodigoVerificacao));
  // The note is authorised and saved: what follows can only be reported, never undo it.
  try {
    if (EnvioSimplificadoImprime) motor.NotasFiscais().Imprimir();
    if (EnvioSimplificadoEnviaEmail &&
        qv::ui::service().message(qv::ui::MessageKind::Question, QStringLiteral("Deseja enviar Email do documento?")))
      EnviaEmail(r);
  } catch (const std::exception& ex) {
    Erro(ex.what());
  }
}

void TNFSeUtil::ConsultaLote(TNFSe& r) {
  auto& motor = NFSe();
  Limpa limpa{motor};
  Espera espera("Consultando NFS-e ...");
  try {
    motor.NotasFiscais().Clear();
    motor.ConsultarLoteRps(std::to_string(Int(r, "LOTE")), Txt(r, "PROTOCOLO"));
    if (!RegistraConsulta(r, true) && motor.ConsLote().Situacao == "4")
      throw qv::core::AppError("Quorvane", "A consulta do lote não trouxe a NFS-e.");
    espera.Fecha();
    Informa(motor.ConsLote().aMsg);
  } catch (const qv::core::AppError&) {
    throw;
  } catch (const std::exception& ex) {
    const std::string m = ex.what();
    if (m.empty()) throw qv::core::AppError(apoio::kLoteEmProcessamento);
    throw qv::core::AppError("Erro na NFSE", m);
  }
}

namespace {

// The note a substituting record replaces: by its key where the record keeps it, else the
// company's note whose number and series the record holds in its RPS pair.
std::unique_ptr<TNFSe> Substituida(const TNFSe& r) {
  auto n = std::make_unique<TNFSe>();
  if (const auto codigo = Int(r, "CODNFSESUBSTITUIDA"); codigo > 0)
    return n->Read(std::to_string(codigo)) ? std::move(n) : nullptr;
  n->SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()), {}, true);
  n->SetFiltro("NUMERO", qv::core::tcIgual, Variant(Int(r, "NUMERORPS")), {}, true);
  n->SetFiltro("SERIE", qv::core::tcIgual, Variant(Txt(r, "SERIERPS")), {}, true);
  if (!n->Read()) return nullptr;
  return n;
}

}  // namespace

void TNFSeUtil::ConsultaSubstituicao(TNFSe& r) {
  if (auto substituida = Substituida(r)) ConsultaLote(*substituida);
  // A substitution that brought its note settled it: there is no batch of it to ask for.
  if (Int(r, "SITUACAO") < kNFSeAutorizada) ConsultaLote(r);
}

void TNFSeUtil::Substituir(TNFSe& r) {
  if (Int(r, "SITUACAO") > kNFSeEnviada) {
    Erro("NFS-e já emitida.");
    return;
  }
  auto substituida = Substituida(r);
  if (!substituida || Txt(*substituida, "NUMERONFSE").empty())
    throw qv::core::AppError("Quorvane", "NFS-e substituída não localizada.");
  auto& motor = NFSe();
  Limpa limpa{motor};
  // A 32-bit batch of its own, as "yymmddhhmm" would not be.
  const int lote = TNFSe::ProximoLote();
  PreencheNFSe(r);
  motor.NotasFiscais().NumeroLote = std::to_string(lote);
  const auto motivo = apoio::Motivo();
  if (!motivo || motivo->first == 0) return;
  try {
    const bool aceita = motor.SubstituirNFSe(std::to_string(motivo->first), Txt(*substituida, "NUMERONFSE"),
                                             motivo->second);
    auto& nota = motor.NotasFiscais().Items(0);
    if (aceita) {
      r.SetCampo("XML", Variant(nota.XMLOriginal()));
      r.SetCampo("LOTE", Variant(std::int64_t{lote}));
      r.SetCampo("PROTOCOLO", Variant(nota.NFSe().Protocolo.empty() ? nota.NFSe().CodigoVerificacao
                                                                     : nota.NFSe().Protocolo));
      // The reply that brings the new note settles both: this one in force, the old one replaced.
      const bool trouxe = nota.Confirmada && !nota.NFSe().Numero.empty();
      if (trouxe) {
        r.SetCampo("NUMERONFSE", Variant(nota.NFSe().Numero));
        r.SetCampo("SITUACAO", Variant(std::int64_t{kNFSeAutorizada}));
      }
      r.SetCamposCarregados(true);
      r.Atualiza();
      if (trouxe) {
        substituida->SetCampo("SITUACAO", Variant(std::int64_t{kNFSeCancelada}));
        substituida->SetCamposCarregados(true);
        substituida->Atualiza();
      } else {
        ConsultaSubstituicao(r);
      }
    }
    Informa(Linhas({"Retorno da Substituição:",
                    "Cód. Cancelamento: " + nota.NFSe().NfseCancelamento.Pedido.CodigoCancelamento}));
  } catch (const dfe::EDFeException& ex) {
    Informa(std::string("A funcionalidade [Substituir NFSe] não foi disponibilizada pelo provedor. Erro: ") +
            ex.what());
  }
}

bool TNFSeUtil::Cancelar(TNFSe& r) {
  if (Int(r, "SITUACAO") == kNFSeCancelada) throw qv::core::AppError("Quorvane", "NFS-e já cancelada anteriormente.");
  auto& motor = NFSe();
  Limpa limpa{motor};
  Espera espera("Cancelando NFS-e ...");
  const auto motivo = apoio::Motivo();
  if (!motivo || motivo->first == 0) return false;
  motor.NotasFiscais().Clear();
  motor.NotasFiscais().LoadFromString(TNFSe::XmlArmazenado(Txt(r, "XML")), false);
  const bool aceito = motor.CancelarNFSe(std::to_string(motivo->first), Txt(r, "NUMERONFSE"), motivo->second);
  if (aceito) {
    // Accepted is cancelled: the query only refines what the municipality says of the note.
    r.SetCampo("SITUACAO", Variant(std::int64_t{kNFSeCancelada}));
    r.SetCamposCarregados(true);
    r.Atualiza();
  }
  espera.Fecha();
  qv::ui::guarded([&] { ConsultaLote(r); });
  return aceito;
}

void TNFSeUtil::Validar(TNFSe& r) {
  auto& motor = NFSe();
  Limpa limpa{motor};
  PreencheNFSe(r);
  std::string erros;
  motor.NotasFiscais().ValidarRegrasdeNegocios(erros);
  if (erros.empty()) motor.NotasFiscais().VerificarAssinatura(erros);
  Informa(erros.empty() ? "NFS-e Valida!" : erros);
}

bool TNFSeUtil::EnviaEmailVariosXml(const std::vector<const TNFSe*>& lista) {
  if (lista.empty()) {
    Erro("É necessário selecionar ao menos um NFS-e");
    return false;
  }
  const auto destino = apoio::PedeEmail({});
  if (!destino) return false;
  auto& motor = NFSe();
  Limpa limpa{motor};
  Espera espera("Enviando NFS-e, aguarde...");
  motor.NotasFiscais().Clear();
  const fs::path pasta = motor.Configuracoes().Arquivos().PathNFSe;
  fs::create_directories(pasta);
  qv::core::TEmailDocumentos mail;
  std::vector<std::pair<std::string, std::string>> notas;
  for (const TNFSe* r : lista) {
    const auto xml = qv::reports::TConsulta().GetXMLNFSe(Int(*r, "CODIGO"), false);
    const std::string texto = xml && !xml->Valor().IsEmptyOrNull() ? xml->Valor().AsString() : std::string();
    const int antes = motor.NotasFiscais().Count();
    if (texto.empty() || !motor.NotasFiscais().LoadFromString(TNFSe::XmlArmazenado(texto), true) ||
        motor.NotasFiscais().Count() == antes)
      throw qv::core::AppError("Quorvane", "XML da NFS-e não localizado.");
    auto& nota = motor.NotasFiscais().Items(motor.NotasFiscais().Count() - 1);
    const std::string arquivo = (pasta / (motor.GetNumID(&nota.NFSe()) + "-nfse.xml")).string();
    qv::text::GravaArquivo(arquivo, TNFSe::XmlArmazenado(texto));
    mail.arquivos.push_back(arquivo);
    notas.emplace_back(Txt(*r, "NUMERONFSE"), apoio::EmissaoEmail(*r));
  }
  mail.email = *destino;
  mail.Subject = "Envio de NFS-e";
  mail.msg = apoio::MensagemEmail(notas, false);
  if (!mail.EnviaEmail()) throw qv::core::AppError("Não foi possível enviar o email para " + *destino + ".");
  espera.Fecha();
  Informa("Email enviado com Sucesso!");
  return true;
}

}  // namespace qv::servicos
