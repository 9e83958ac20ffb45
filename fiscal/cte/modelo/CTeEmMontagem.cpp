#include "fiscal/cte/modelo/CTeEmMontagem.h"

#include <memory>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/sessao/DMAuxiliares.h"
#include "app/sessao/Sistema.h"
#include "core/data/ClasseBase.h"
#include "core/net/Sessao.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeVariant.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "fiscal/cte/modelo/CamposPartesCTe.h"
#include "fiscal/cte/registro/Cte.h"
#include "platform/data/Currency.h"
#include "platform/os/Versao.h"
#include "reports/Consulta.h"
#include "registers/CfopCliente.h"

namespace qv::cte {

using qv::data::DataSet;
using qv::data::Variant;

namespace {

// The party's municipality code is copied too.
constexpr bool kComMunicipio[] = {true, true, true, false, false};

}  // namespace

void CriaLista(DataSet& cds, const char* classe) {
  qv::core::TRegistroClasses::CriaOuGenerica(classe)->CriaCamposCDS(cds, true);
  if (!cds.Active()) cds.CreateDataSet();
}

qv::data::DateTime AgoraNaEmpresa() {
  auto* dao = qv::core::TDAOConexao::Instancia();
  const std::string uf = dao ? qv::text::Maiusculas(std::string(qv::text::Apara(dao->CampoEmpresa("UF")))) : std::string();
  return dfe::Data(dfeAuxiliar::AgoraNaUF(uf)).AsDateTime();
}

PadroesNovoCTe LePadroesNovoCTe() {
  PadroesNovoCTe p;
  qv::core::TClasseBase empresa("TEmpresa");
  const bool lida = empresa.Read(std::to_string(qv::core::EmpresaLogada()));
  p.tipoImposto = lida ? qv::text::Estreito<int>(empresa.GetCampo("TIPOIMPOSTO").TryInt64().value_or(0), "TIPOIMPOSTO") : 0;
  if (lida) p.removeIcmsBcPisCofins = empresa.GetCampo("REMOVEICMSBCPISCOFINS");
  p.agora = AgoraNaEmpresa();
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocCTE);
  const auto& s = cfg.CTe();
  p.cst = static_cast<int>(s.csticms());
  p.aliquotaIcms = s.aliquotaicms();
  p.percredbc = s.percredbc();
  if (const auto* sistema = qv::app::TSistema::Instancia()) {
    p.aliquotaCofins = sistema->AliquotaCofins();
    p.aliquotaPis = sistema->AliquotaPis();
  }
  p.codcfop = static_cast<int>(s.codcfop());
  p.observacao = s.observacaogeral();
  // The environment the list is searched in, read from the same section.
  p.ambiente = qv::reports::TConsulta::Ambiente(qv::reports::adCTe);
  p.tomador = static_cast<int>(s.tomador());
  p.versao = qv::os::Versao::Programa();
  return p;
}

void PreencheCabecalhoNovoCTe(DataSet& dados, const PadroesNovoCTe& p) {
  PoeEm(dados, "DATAHORAEMISAO", Variant(p.agora));
  PoeEm(dados, "LOTA", Variant(0));
  PoeEm(dados, "MODELO", Variant(TCte::kModelo));
  // Not sent yet, as every CT-e the window starts or edits.
  PoeEm(dados, "STATUS", Variant("N"));
  for (const char* c : {"TIPOSERVICO", "TIPOCTE", "FORMAPAGAMENTO", "TIPODATAPERIODO", "TIPOHORA"})
    PoeEm(dados, c, Variant(0));
  // The time of day an hour ahead (past midnight it goes round).
  PoeEm(dados, "HORAPROGRAMADA", Variant(qv::data::Time::FromMs((p.agora.GetTime().Ms() + 3600000) % 86400000)));
  for (const char* c : {"BCICMS", "VALORICMS", "PERCREDBC", "VALORCREDITO"}) PoeEm(dados, c, Variant(0.0));
  PoeEm(dados, "MODAL", Variant(1));
  PoeEm(dados, "SIMPLESNACIONAL", Variant(p.Simples() ? "S" : "N"));
  PoeEm(dados, "INDALTERATOMADOR", Variant("N"));
  PoeEm(dados, "VERSAOPROC", Variant(p.versao));
  PoeEm(dados, "REMOVEICMSBCPISCOFINS", p.removeIcmsBcPisCofins);
  PoeEm(dados, "CST", Variant(p.Simples() ? 11 : p.cst));
  PoeEm(dados, "ALIQUOTAICMS", Variant(p.Simples() ? 0.0 : p.aliquotaIcms));
  PoeEm(dados, "CODCSTORIGEM", Variant(1));
  PoeEm(dados, "ALIQUOTACOFINS", Variant(p.aliquotaCofins));
  PoeEm(dados, "CSTCOFINS", Variant(1));
  PoeEm(dados, "ALIQUOTAPIS", Variant(p.aliquotaPis));
  PoeEm(dados, "CSTPIS", Variant(1));
  PoeEm(dados, "CODCFOP", Variant(p.codcfop));
  PoeEm(dados, "OBSGERAL", Variant(p.observacao));
  PoeEm(dados, "AMBIENTE", Variant(p.ambiente));
  PoeEm(dados, "TOMADORSERVICO", Variant(p.tomador));
  for (const char* c : {"VALORFRETE", "VALORRECEBER", "VALORTOTAL"}) PoeEm(dados, c, Variant(qv::data::Currency()));
}

void GravaParteCTe(DataSet& dados, int i, const qv::core::TClasseBase& pessoa) {
  EditaSeNao(dados);
  const campos::ParteCTe& c = *campos::kPartes[i];
  auto de = [&pessoa](const char* campo) { return pessoa.GetCampo(campo); };
  PoeEm(dados, c.codigo, de("CODIGO"));
  PoeEm(dados, c.nome, de("NOME"));
  PoeEm(dados, c.bairro, de("BAIRRO"));
  PoeEm(dados, c.municipio, de("MUNICIPIO"));
  PoeEm(dados, c.uf, de("UF"));
  PoeEm(dados, c.cep, de("CEP"));
  if (kComMunicipio[i]) PoeEm(dados, c.codMunicipio, de("CODMUNICIPIO"));
  PoeEm(dados, c.codigoExterno, de("CODIGOEXTERNO"));
  PoeEm(dados, c.codEndereco, Variant());
  if (i == kParteDestinatario) {
    const bool juridica = !de("TIPOPESSOA").IsEmptyOrNull() && de("TIPOPESSOA").AsString() == "J";
    if (juridica) {
      PoeEm(dados, c.cnpj, de("CNPJ"));
      PoeEm(dados, c.contribuinteJuridico, de("TIPOCONTRIBUENTE"));
    } else {
      PoeEm(dados, c.cpf, de("CPF"));
      PoeEm(dados, c.contribuinteFisico, de("TIPOCONTRIBUENTEFIS"));
    }
  }
  if (i == kParteRemetente || i == kParteDestinatario) PoeEm(dados, c.percentualFrete, de("PERCENTVALORFRETE"));
}

void PropoeLocalCTe(DataSet& dados, bool coleta, const Variant& novo, const Variant& nome,
                    const std::function<bool(const char*)>& confirma) {
  EditaSeNao(dados);
  const auto& atual = dados.FieldByName(coleta ? "CODMUNINI" : "CODMUNFIM");
  bool troca = atual.IsNull();
  if (!troca && atual.AsInteger() != novo.TryInt64().value_or(0) && confirma)
    troca = confirma(coleta ? "Código do município de coleta já preenchido, deseja alterar para o remetente "
                              "selecionado?"
                            : "Código do município de entrega já preenchido, deseja alterar para o destinatário "
                              "selecionado?");
  if (troca) PoeLocalCTe(dados, coleta, novo, nome);
}

void PoeLocalCTe(DataSet& dados, bool coleta, const Variant& codigo, const Variant& nome) {
  EditaSeNao(dados);
  PoeEm(dados, coleta ? "CODMUNINI" : "CODMUNFIM", codigo);
  PoeEm(dados, coleta ? "NOMEMUNINI" : "NOMEMUNFIM", nome);
}

bool MunicipioCTe(DataSet& municipios, const std::string& codigo, Variant& cod, Variant& nome) {
  cod = Variant();
  nome = Variant();
  if (!municipios.Active()) qv::app::TDMAuxiliares::CriaClientDataSet(municipios, "MUNICIPIO");
  const auto n = qv::text::LeInteiro<std::int64_t>(codigo);
  if (!n || !municipios.Active() || !municipios.Locate("CODIGO", {Variant(*n)})) return false;
  cod = municipios.FieldByName("CODIGO").Value();
  nome = municipios.FieldByName("NOME").Value();
  return true;
}

std::unique_ptr<qv::core::TClasseBase> ClienteCTe(std::int64_t codigo) {
  if (codigo <= 0) return nullptr;
  auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
  pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo));
  pessoa->SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"));
  if (pessoa->Read() && pessoa->GetCampo("CODIGO").TryInt64().value_or(0) > 0) return pessoa;
  return nullptr;
}

void TCTeEmMontagem::Inicia(const PadroesNovoCTe& p) {
  padroes = p;
  cte->CriaCabecalho();
  cte->CriaListas();
  cdsDados.Append();
  PreencheCabecalhoNovoCTe(cdsDados, p);
  icms = AplicaCST(cdsDados, p.Simples(), p.percredbc);
  CalculaPis(cdsDados);
  CalculaCofins(cdsDados);
}

bool TCTeEmMontagem::Parte(int i, const std::string& codigo) {
  auto pessoa = ClienteCTe(qv::text::LeInteiro<std::int64_t>(codigo).value_or(0));
  if (!pessoa) {
    (i == kParteRemetente ? remetentePendente : destinatarioPendente) = codigo;
    return false;
  }
  GravaParteCTe(cdsDados, i, *pessoa);
  const bool coleta = i == kParteRemetente;
  PropoeLocalCTe(cdsDados, coleta, pessoa->GetCampo("CODMUNICIPIO"), pessoa->GetCampo("MUNICIPIO"), confirma);
  // As the window's pick of the party: the freight by the party's percentage on the modal that charges so.
  const double perc = NumDe(cdsDados, campos::kPartes[i]->percentualFrete);
  if (IntDe(cdsDados, "MODAL") == 3 && NumDe(cdsDados, "VALORCARGA") > 0) {
    const auto tomador = IntDe(cdsDados, "TOMADORSERVICO");
    if (coleta && tomador == 0 && perc > 0) FretePercentual(perc);
    if (!coleta && tomador == 3) FretePercentual(perc);
  }
  return true;
}

void TCTeEmMontagem::PropoeTomador() {
  // The payer codes' parties: 0 sender, 1 expeditor, 2 receiver, 3 recipient, 4 other.
  const campos::ParteCTe* const partes[] = {&campos::kRemetente, &campos::kExpedidor, &campos::kRecebedor,
                                            &campos::kDestinatario, &campos::kTomador4};
  const auto tem = [&](std::int64_t tomador) {
    if (tomador < 0 || tomador > 4) return false;
    if (tomador == 0 && !remetentePendente.empty()) return true;
    if (tomador == 3 && !destinatarioPendente.empty()) return true;
    return IntDe(cdsDados, partes[tomador]->codigo) > 0;
  };
  if (tem(IntDe(cdsDados, "TOMADORSERVICO"))) return;
  for (std::int64_t t = 0; t <= 4; ++t)
    if (tem(t)) {
      EditaSeNao(cdsDados);
      PoeEm(cdsDados, "TOMADORSERVICO", Variant(t));
      return;
    }
}

bool TCTeEmMontagem::Local(bool coleta, const std::string& codigo) {
  PoeLocalCTe(cdsDados, coleta, Variant(0), Variant(""));
  Variant cod, nome;
  if (!MunicipioCTe(municipios, codigo, cod, nome)) {
    (coleta ? coletaPendente : entregaPendente) = codigo;
    return false;
  }
  PoeLocalCTe(cdsDados, coleta, cod, nome);
  if (!cfops.Active()) qv::registers::TCfopCliente::ComboGrid(cfops);
  if (std::string troca = CfopDaViagem(cdsDados, cfops, "CFOP"); !troca.empty()) avisos.push_back(std::move(troca));
  return true;
}

void TCTeEmMontagem::CalculaValores() {
  EditaSeNao(cdsDados);
  PoeEm(cdsDados, "VALORRECEBER", cdsDados.FieldByName("VALORFRETE").Value());
  CalculaValorTotal(cdsDados, cdsDespesaCte);
  CalculaICMS(cdsDados, icms.bcEditavel, icms.reducaoVisivel);
  CalculaPis(cdsDados);
  CalculaCofins(cdsDados);
}

void TCTeEmMontagem::CalculaTotalCarga() {
  if (!qv::cte::CalculaTotalCarga(cdsDados, cdsNFCte, cdsNFeCte, cdsNFOutrosCte)) return;
  // The freight as the taker's percentage of the cargo, on the modal that charges so.
  if (IntDe(cdsDados, "MODAL") != 3 || NumDe(cdsDados, "VALORCARGA") <= 0) return;
  const auto tomador = IntDe(cdsDados, "TOMADORSERVICO");
  if (tomador == 0) FretePercentual(NumDe(cdsDados, "PERCENTVALORFRETEREMETENTE"));
  else if (tomador == 3) FretePercentual(NumDe(cdsDados, "PERCENTVALORFRETEDESTINATARIO"));
}

void TCTeEmMontagem::FretePercentual(double percentual) {
  EditaSeNao(cdsDados);
  PoeEm(cdsDados, "VALORFRETE", Variant(qv::data::Currency::FromDouble(NumDe(cdsDados, "VALORCARGA") * percentual / 100)));
  CalculaValores();
}

}  // namespace qv::cte
