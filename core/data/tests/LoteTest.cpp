#include "core/data/Lote.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace qv::core;

namespace {

// A server that keeps the thread's batch and, when told to, answers its commit with a refusal.
class ServidorQueRecusa : public IGatewaySQL {
 public:
  ServidorQueRecusa() { SetGatewaySQL(this); }
  ~ServidorQueRecusa() override { SetGatewaySQL(nullptr); }
  void Executa(const std::string& sql, std::string_view) override { (lote ? *lote : gravados).push_back(sql); }
  void Consulta(const std::string&, DestinoSQL, std::string_view) override {}
  Variant ValorImediato(const std::string&, std::string_view) override { return {}; }
  void AbreTransacaoWeb() override {
    if (!lote) lote.emplace();
  }
  bool EmTransacao() const override { return lote.has_value(); }
  bool ComiteWeb(std::string_view) override {
    if (!lote) return true;
    ++comites;
    if (recusa) return false;
    gravados.insert(gravados.end(), lote->begin(), lote->end());
    lote.reset();
    return true;
  }
  void RollbackWeb() override { lote.reset(); }
  bool EmTransacaoConsulta() const override { return false; }
  std::size_t TamanhoTransacaoWeb() const override { return lote ? lote->size() : 0; }

  bool recusa = false;
  int comites = 0;
  std::optional<std::vector<std::string>> lote;
  std::vector<std::string> gravados;
};

void Grava() { GatewaySQL().Executa("UPDATE t SET x = 1", "T"); }

// A batch the server did not commit: what reaches the caller, and the writes are in no batch
// left open nor stored.
TEST(Lote, CommitRecusadoChegaComoOChamadorODescreve) {
  struct Caso {
    const char* nome;
    void (*faz)();
    std::string mensagem, detalhe;
  };
  const std::vector<Caso> casos = {
      {"EmLote", [] { EmLote("T", Grava); }, "Erro ao gravar", "O servidor não gravou o lote."},
      {"EmLote com texto", [] { EmLote("T", Grava, "A remessa não foi gravada."); }, "Erro ao gravar",
       "A remessa não foi gravada."},
      {"EmLote com erro próprio", [] { EmLote("T", Grava, AppError("A remessa não foi gravada.")); },
       "A remessa não foi gravada.", ""},
      {"NoLote", [] { NoLote("T", Grava); }, "Erro ao gravar", "O servidor não gravou o lote."},
      {"NoLote com erro próprio",
       [] { NoLote("T", Grava, AppError("Falha ao consultar no sefaz", "Tente novamente!")); },
       "Falha ao consultar no sefaz", "Tente novamente!"},
  };
  for (const auto& c : casos) {
    ServidorQueRecusa servidor;
    servidor.recusa = true;
    try {
      c.faz();
      ADD_FAILURE() << c.nome << ": a refused batch was reported as saved";
    } catch (const AppError& e) {
      EXPECT_EQ(e.Mensagem(), c.mensagem) << c.nome;
      EXPECT_EQ(e.Detalhe(), c.detalhe) << c.nome;
    }
    EXPECT_EQ(servidor.comites, 1) << c.nome;
    EXPECT_FALSE(servidor.EmTransacao()) << c.nome;
    EXPECT_TRUE(servidor.gravados.empty()) << c.nome;
  }
}

// An action to which a refused batch is an answer: false and nothing left open or stored; a commit
// taken is true and stored; a failure of the writes still reaches the caller, rolled back.
TEST(Lote, GravouEmLoteResponde) {
  {
    ServidorQueRecusa servidor;
    servidor.recusa = true;
    EXPECT_FALSE(GravouEmLote("T", Grava));
    EXPECT_EQ(servidor.comites, 1);
    EXPECT_FALSE(servidor.EmTransacao());
    EXPECT_TRUE(servidor.gravados.empty());
  }
  {
    ServidorQueRecusa servidor;
    EXPECT_TRUE(GravouEmLote("T", Grava));
    EXPECT_EQ(servidor.gravados, std::vector<std::string>{"UPDATE t SET x = 1"});
  }
  {
    ServidorQueRecusa servidor;
    EXPECT_THROW((void)GravouEmLote("T",
                                    [] {
                                      Grava();
                                      throw AppError("Campo obrigatório");
                                    }),
                 AppError);
    EXPECT_EQ(servidor.comites, 0);
    EXPECT_FALSE(servidor.EmTransacao());
    EXPECT_TRUE(servidor.gravados.empty());
  }
}

// Inside a caller's open batch the part's writes join it and the caller commits; a failure of the
// part reaches the caller as it came and leaves the caller's batch for the caller to roll back.
TEST(Lote, NoLoteComErroProprioJuntaOLoteDoChamador) {
  ServidorQueRecusa servidor;
  const AppError recusa("Falha ao consultar no sefaz", "Tente novamente!");
  servidor.AbreTransacaoWeb();
  NoLote("T", Grava, recusa);
  EXPECT_EQ(servidor.comites, 0);
  ASSERT_TRUE(servidor.EmTransacao());
  EXPECT_EQ(servidor.lote->size(), 1u);

  EXPECT_THROW(NoLote("T", [] { throw AppError("Campo obrigatório"); }, recusa), AppError);
  EXPECT_TRUE(servidor.EmTransacao());
  EXPECT_EQ(servidor.comites, 0);

  // Alone, a part that wrote nothing sends no batch.
  servidor.RollbackWeb();
  NoLote("T", [] {}, recusa);
  EXPECT_EQ(servidor.comites, 0);
  EXPECT_FALSE(servidor.EmTransacao());
}

}  // namespace
