/*
 * Moves tyres between loose and fitted, and adds up their km, by inserting movements. ColocaPneu,
 * RetiraPneu and MovimentaKmPneus insert TMovimentacaoPneu rows; the insert hook of each row then
 * reads the tyre and changes its vehicle, position, km or active state, so those functions don't
 * save the tyre objects they hold. ColocaPneu and RetiraPneu open the batch and the km pass joins
 * it. Solto is the test for a loose tyre that the deletion, activation and fitting checks share.
 */
#include "fleet/records/Pneu.h"

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "fleet/records/Frota.h"
#include "platform/data/DateTime.h"
#include "platform/data/Utf8.h"
#include "platform/text/MascaraNumero.h"
#include "reports/Consulta.h"

namespace qv::frota {

using qv::core::AppError;
using qv::core::GatewaySQL;
using qv::core::TClasseBase;
using qv::data::Date;
using qv::data::Variant;


void NoLoteDaAcao(std::string_view classe, const std::function<void()>& acao) {
  qv::core::NoLote(classe, acao, "Erro ao gravar a movimentação dos pneus.");
}

// ---- TPneu ----

TPneu::TPneu() : TClasseBase("TPneu") {}

// With KM 30000, a reading of 52000 and a last one of 50000, KM becomes 32000. An equal or lower
// reading changes nothing, so KM never falls here.
void TPneu::calculaKm(double KmAtual, double vUltimoKm) {
  if (KmAtual > vUltimoKm) SetCampo("KM", Variant(Numero(*this, "KM") + (KmAtual - vUltimoKm)));
}

bool TPneu::GetHaMovimentacao() {
  qv::reports::TConsulta consulta;
  return consulta.GetHaMovimentacao(Inteiro(*this, "CODIGO"));
}

// A vehicle without a position still counts as fitted. A tyre fitted by TManutencaoPneuVeiculo can
// stand like that, since the entry sets no position.
bool TPneu::Solto() const { return Inteiro(*this, "CODVEICULO") <= 0 && GetCampo("POSICAO").AsString().empty(); }

void TPneu::AntesDeApagar() {
  TClasseBase::AntesDeApagar();
  TPneu gravado;
  // Judged on the stored row, so unsaved changes to this object can't make a fitted tyre look
  // loose. If no row is found, the movements alone decide.
  const bool colocado = gravado.Read(GetCampo("CODIGO").AsString()) && !gravado.Solto();
  if (colocado || GetHaMovimentacao()) throw AppError("Este pneu possui movimentação! Não é possível exclui-lo");
}

void AlternaAtivoPneu(std::int64_t codigo) {
  TPneu pneu;
  if (!pneu.Read(std::to_string(codigo))) throw AppError("Pneu não localizado!");
  if (!pneu.Solto())
    throw AppError("Pneu vinculado a um veículo!", "Remova o pneu do veículo antes de inativá-lo.");
  const bool ativa = pneu.GetCampo("ATIVO").AsString() != TPneu::kAtivo;
  pneu.SetCampo("ATIVO", Variant(ativa ? "S" : "N"));
  pneu.SetCampo("DATAINATIVACAO", ativa ? Variant::Null() : Variant(Date::Hoje()));
  pneu.Atualiza();
}

bool HaPneusNoVeiculo(std::int64_t veiculo) {
  // Loose tyres may carry vehicle 0, so counting for 0 could report them as fitted.
  if (veiculo <= 0) return false;
  return GatewaySQL()
             .ValorImediato("SELECT count(*) FROM pneu WHERE pne_cd_veiculo = " + std::to_string(veiculo), "TPneu")
             .TryInt64()
             .value_or(0) > 0;
}

void TPneu::FiltraSoltosAtivos(TClasseBase& busca) {
  busca.SetFiltro("ATIVO", qv::core::tcIgual, Variant(std::string(kAtivo)), {}, true);
  // The subquery is Solto written in SQL, with COALESCE treating null like 0 or empty text. A
  // change to one needs the same change in the other, or the look-ups would offer tyres that
  // ColocaPneu refuses.
  busca.SetFiltroLista("CODIGO", qv::core::tcIn,
                       qv::core::TListaIn::SubConsulta(
                           "SELECT pne_cd_pneu FROM pneu WHERE COALESCE(pne_cd_veiculo, 0) = 0 AND "
                           "COALESCE(pne_ds_posicao, '') = ''"),
                       true);
}

// ---- TMovimentacaoPneu ----

TMovimentacaoPneu::TMovimentacaoPneu() : TClasseBase("TMovimentacaoPneu") {}

void TMovimentacaoPneu::DepoisDeInserir() {
  TClasseBase::DepoisDeInserir();
  // A maintenance sending or return happens off any vehicle: the tyre stays as it is.
  if (Inteiro(*this, "CODVEICULO") <= 0) return;
  TPneu pneu;
  const auto codigo = GetCampo("CODPNEU").AsString();
  if (!pneu.Read(codigo)) throw AppError("Pneu não localizado!", "Código do pneu: " + codigo);
  const std::string tipo = GetCampo("TIPOMOVIMENTACAO").AsString();
  // A tyre on no vehicle has no last reading to count from: the whole odometer would be added.
  if (tipo != kInclusao && Inteiro(pneu, "CODVEICULO") <= 0) return;
  pneu.SetCampo("COLOCACAO", Variant(Date::Hoje()));
  // A fitting leaves KM alone, so distance the vehicle ran before the tyre was fitted isn't added
  // to it.
  if (tipo == kInclusao) {
    pneu.SetCampo("POSICAO", GetCampo("POSICAOPNEU"));
    pneu.SetCampo("CODVEICULO", GetCampo("CODVEICULO"));
  } else {
    pneu.calculaKm(Numero(*this, "KMVEICULO"), Numero(pneu, "KMVEICULOATUAL"));
    // An update stops at the km. Each other type reaching this point also clears both vehicle and
    // position, since Solto needs both to be empty.
    if (tipo != kAtualizacao) {
      pneu.SetCampo("POSICAO", Variant(std::string()));
      pneu.SetCampo("CODVEICULO", Variant::Null());
      if (tipo == kInativacao) pneu.SetCampo("ATIVO", Variant("N"));
    }
  }
  pneu.Atualiza();
}

// ---- code texts ----

std::string TextoStatusPneu(std::string_view c) {
  if (c == "N") return "Novo";
  if (c == "U") return "Usado";
  if (c == "R") return "Recauchutado";
  if (c == "E") return "Reforma 1";
  if (c == "F") return "Reforma 2";
  if (c == "I") return "Inutilizado";
  return std::string(c);
}

std::string TextoTipoPneu(std::string_view c, bool curto) {
  if (c == "O") return curto ? "On Road" : "On Road(Liso)";
  if (c == "F") return curto ? "Off Road" : "Off Road(Borrachudo)";
  if (c == "M") return curto ? "Misto" : "Misto(Usado)";
  if (c == "V") return "Pneus Verdes";
  return "Nenhum";
}

std::string TextoTipoMovimentacao(std::string_view c) {
  if (c == TMovimentacaoPneu::kInclusao) return "Inclusão";
  if (c == TMovimentacaoPneu::kInativacao) return "Inativação";
  if (c == TMovimentacaoPneu::kRemocao) return "Remoção";
  if (c == TMovimentacaoPneu::kAtualizacao) return "Atualização";
  return std::string(c);
}

// ---- the actions on a vehicle's tyres ----

namespace {

std::string CodigoTexto(const TClasseBase& o, std::string_view campo) { return o.GetCampo(campo).AsString(); }

// Inserting the row is what changes the stored tyre, through DepoisDeInserir; `pneu` is only read,
// so its values stay those from before the movement.
void InsereMovimento(const TPneu& pneu, std::int64_t veiculo, double kmVeiculo, double kmPneu,
                     std::string_view tipo, const std::string& posicao, const std::string& observacao,
                     const Date& data) {
  TMovimentacaoPneu m;
  m.SetCampo("CODPNEU", pneu.GetCampo("CODIGO"));
  m.SetCampo("CODVEICULO", Variant(veiculo));
  m.SetCampo("DATAMOVIMENTO", Variant(data));
  m.SetCampo("KMVEICULO", Variant(kmVeiculo));
  m.SetCampo("KMPNEU", Variant(kmPneu));
  m.SetCampo("POSICAOPNEU", Variant(posicao));
  m.SetCampo("TIPOMOVIMENTACAO", Variant(std::string(tipo)));
  m.SetCampo("OBSERVACAO", Variant(qv::data::utf8::Truncate(observacao, 100)));
  m.SetCamposCarregados(true);
  m.Insere();
}

std::string Observacao(std::string_view prefixo, const TPneu& pneu, const std::string& posicao,
                       std::int64_t veiculo) {
  return std::string(prefixo) + CodigoTexto(pneu, "CODIGO") + " na Posição: " + posicao + " ao Veículo: " +
         std::to_string(veiculo);
}

}  // namespace

void MovimentaKmPneus(std::int64_t veiculo, double kmVeiculo, double incremento, const Date& data,
                      std::int64_t exceto) {
  if (incremento == 0 || veiculo <= 0) return;
  TPneu busca;
  busca.SetFiltro("CODVEICULO", qv::core::tcIgual, Variant(veiculo), {}, true);
  // The list is read in full before the first movement goes out, so each tyre's KM below is the
  // value from before this pass.
  const auto pneus = busca.BDToList();
  NoLoteDaAcao("TMovimentacaoPneu", [&] {
    for (const auto& p : pneus) {
      // The cast relies on a search made through a TPneu returning TPneu objects.
      const auto& pneu = static_cast<const TPneu&>(*p);
      if (Inteiro(pneu, "CODIGO") == exceto) continue;
      const std::string posicao = pneu.GetCampo("POSICAO").AsString();
      // A tyre at 30000 with an increment of 300 is logged at 30300. The tyre row itself changes
      // in the movement's hook, where calculaKm adds the distance.
      InsereMovimento(pneu, veiculo, kmVeiculo, Numero(pneu, "KM") + incremento, TMovimentacaoPneu::kAtualizacao,
                      posicao, Observacao("Atualização da KM do Pneu: ", pneu, posicao, veiculo), data);
    }
  });
}

double KmAtualVeiculo(std::int64_t veiculo) {
  if (veiculo <= 0) return 0;
  // A vehicle with no readings gives 0, so the checks below then accept any km above 0.
  return GatewaySQL()
      .ValorImediato("SELECT COALESCE(MAX(km), 0) FROM veiculo_max_km WHERE codigo_veiculo = " +
                         std::to_string(veiculo),
                     "TVeiculo")
      .TryDouble()
      .value_or(0);
}

namespace {

[[noreturn]] void KmMenor(double kmAtual) {
  throw AppError("KM inválido!", "A Km informada é menor do que a registrada no último movimento\rÚltimo registro: " +
                                     qv::text::NumeroMascara(kmAtual, "#,##0.00"));
}
[[noreturn]] void KmZero() { throw AppError("KM inválido!", "Informe um valor superior a 0."); }

}  // namespace

void ValidaKmColocacao(double kmAtual, double kmInformado) {
  // Both checks accept a reading equal to the current one and differ in which error comes first: 0
  // typed for a vehicle at 50000 is reported here as below the last reading, but by
  // ValidaKmRemocao as not above 0.
  if (kmAtual > kmInformado) KmMenor(kmAtual);
  if (kmInformado <= 0) KmZero();
}

void ValidaKmRemocao(double kmAtual, double kmInformado) {
  if (kmInformado <= 0) KmZero();
  if (kmInformado < kmAtual) KmMenor(kmAtual);
}

void ColocaPneu(std::int64_t veiculo, std::int64_t codigoPneu, const std::string& posicao, double km,
                const Date& data) {
  const double atual = KmAtualVeiculo(veiculo);
  ValidaKmColocacao(atual, km);
  TPneu pneu;
  if (!pneu.Read(std::to_string(codigoPneu))) throw AppError("Pneu não localizado!");
  if (!pneu.Solto() || pneu.GetCampo("ATIVO").AsString() != TPneu::kAtivo)
    throw AppError("Pneu indisponível!", "O pneu " + CodigoTexto(pneu, "CODIGOEXTERNO") +
                                              " está inativo ou vinculado a um veículo.");
  NoLoteDaAcao("TMovimentacaoPneu", [&] {
    // The pass goes first, while the new tyre is still loose and so not in its search. With the
    // vehicle at 50000 and 50300 typed, the increment of 300 goes to the tyres already fitted and
    // not to the new one.
    MovimentaKmPneus(veiculo, km, km - atual, data);
    InsereMovimento(pneu, veiculo, km, Numero(pneu, "KM"), TMovimentacaoPneu::kInclusao, posicao,
                    Observacao("Inclusão do Pneu: ", pneu, posicao, veiculo), data);
  });
}

void RetiraPneu(std::int64_t codigoPneu, double km, bool inativa, const Date& data) {
  TPneu pneu;
  if (!pneu.Read(std::to_string(codigoPneu))) throw AppError("Pneu não localizado!");
  // The vehicle comes from the tyre itself, so a tyre with a position but no vehicle is refused
  // here although Solto calls it fitted.
  const auto veiculo = Inteiro(pneu, "CODVEICULO");
  if (veiculo <= 0) throw AppError("Pneu não vinculado a um veículo!");
  const double atual = KmAtualVeiculo(veiculo);
  ValidaKmRemocao(atual, km);
  const std::string posicao = pneu.GetCampo("POSICAO").AsString();
  NoLoteDaAcao("TMovimentacaoPneu", [&] {
    // This tyre is left out of the pass because its own removal movement adds the distance;
    // included, it would get an update movement as well.
    MovimentaKmPneus(veiculo, km, km - atual, data, codigoPneu);
    InsereMovimento(pneu, veiculo, km, Numero(pneu, "KM"),
                    inativa ? TMovimentacaoPneu::kInativacao : TMovimentacaoPneu::kRemocao, posicao,
                    Observacao(inativa ? "Inativação do Pneu: " : "Remoção do Pneu: ", pneu, posicao, veiculo), data);
  });
}

}  // namespace qv::frota
