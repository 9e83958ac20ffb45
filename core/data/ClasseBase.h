#pragma once
// TClasseBase: the base of every domain class. Its fields come from the mapping table; it composes
// the SQL of its reads and writes over its own table, joined display fields and filters, and sends
// it through the server gate. Values and old values travel by position.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Tipos.h"
#include "core/data/AndaresRegistro.h"
#include "core/data/Campos.h"
#include "core/data/Filtro.h"
#include "core/net/DestinoSQL.h"

namespace qv::data {
class DataSet;
}

namespace qv::core {

class TClasseBase;
using TListaObjetos = std::vector<std::shared_ptr<TClasseBase>>;

class TClasseBase : public IDestinoSQL {
 public:
  // A base constructor cannot ask a virtual for the class name, so each class passes its own. The
  // file that makes the object (a class's own constructor, or the caller of a plain record) places it
  // on its floor: a class of an upper room is refused (core/data/RegistroClasses.h), now and when the
  // object reads its rows.
  explicit TClasseBase(std::string_view nomeClasse, andares::OndeChamada onde = andares::OndeChamada::current());
  ~TClasseBase() override;
  TClasseBase(const TClasseBase&) = delete;
  TClasseBase& operator=(const TClasseBase&) = delete;

  const std::string& NomeClasse() const { return nomeClasse_; }
  // The class's own table: the `Tabela` of its first descriptor.
  const std::string& TabelaPropria() const;

  // ---- fields ----
  // Exact, case-sensitive name. Null reads "" for text and 0 for numbers; an unknown name gives Empty.
  Variant GetCampo(std::string_view nome) const;
  // As GetCampo, but an unknown name raises "Campo <nome> da classe <classe> não localizado".
  Variant GetCampoOuErro(std::string_view nome) const;
  Variant GetCampoOld(std::string_view nome) const;
  // An unknown name is ignored.
  void SetCampo(std::string_view nome, Variant valor);
  TCampos& GetCampos(int i) { return campos_.at(static_cast<std::size_t>(i)); }
  const TCampos& GetCampos(int i) const { return campos_.at(static_cast<std::size_t>(i)); }
  int GetCamposCount() const { return static_cast<int>(campos_.size()); }
  int CamposCount() const { return GetCamposCount(); }
  TCampos* CampoByName(std::string_view nome);
  const TCampos* CampoByName(std::string_view nome) const;
  bool CampoExiste(std::string_view nome) const { return CampoByName(nome) != nullptr; }
  // Empty, Null or "" (a Null number reads 0, so it is not "empty").
  bool CampoNuloOuVazio(std::string_view nome) const;
  std::vector<TCampos>& Campos() { return campos_; }
  const std::vector<TCampos>& Campos() const { return campos_; }
  virtual void LimpaCampos();

  // ---- filters (joined with AND; a fixed filter survives LimpaFiltro) ----
  // `nome` is PROPERTY or Class.PROPERTY; an unknown property throws AppError. tcIn / tcNotIn take
  // the text GeraArrayFiltro writes; SetFiltroLista takes the list itself.
  void SetFiltro(std::string_view nome, TComparacao tipo, Variant valor, Variant valorFinal = {}, bool pFixo = false);
  // The same by member names, for callers that pass the arguments in another order:
  // SetFiltro({.prop = "NOME", .tipo = tcLike, .valor = texto, .fixo = true}).
  struct Filtro {
    std::string prop;
    TComparacao tipo = tcIgual;
    Variant valor;
    Variant valorFinal;
    bool fixo = false;
  };
  void SetFiltro(const Filtro& f) { SetFiltro(f.prop, f.tipo, f.valor, f.valorFinal, f.fixo); }
  void SetFiltroLista(std::string_view nome, TComparacao tipo, TListaIn lista, bool pFixo = false);
  void LimpaFiltro();
  TFiltro* FiltroByName(std::string_view nome);
  void AddFiltro(TFiltro filtro);
  int GetFiltrosCount() const { return static_cast<int>(filtros_.size()); }
  int FiltrosCount() const { return GetFiltrosCount(); }
  TFiltro* GetPesquisa(int i);

  // ---- SQL composition ----
  // SELECT of the mapped fields (or of the dataset's fields, in its order) with joins and filters.
  std::string MontaSelect(const qv::data::DataSet* destino = nullptr) const;
  // "c1 AND c2 ..." of the filters; empty without filters.
  std::string MontaCondicao() const;
  // The column expression of a property as the SELECT names it (own table, or the join's alias).
  std::string ColunaDaPropriedade(std::string_view nome) const;
  // The INSERT's text; a key the server draws within the batch shows as $1, $2, ... (MontaInsertComChaves).
  std::string MontaInsert() const;
  // The INSERT as text pieces joined by reserved keys (IGatewaySQL::ExecutaComChaves):
  // partes.size() == chaves.size() + 1.
  struct ComandoComChaves {
    std::vector<std::string> partes;
    std::vector<std::uint64_t> chaves;
    // The keys the database gives the row, which the INSERT answers (its RETURNING, in partes.back()).
    std::vector<std::uint64_t> devolvidas;
  };
  ComandoComChaves MontaInsertComChaves() const;
  // Empty when no own field changed.
  std::string MontaUpdate() const;
  std::string MontaDelete() const;
  // Class-level text ("TPessoa.NOME", "TPessoa") rewritten to tables and columns.
  virtual std::string ConverteClasseToSQL(std::string_view sql) const;

  // ---- reads ----
  // By up to three key values (empty ones skipped), or by the filters already set when v1 is empty.
  // True when a row was loaded; more than one row for a key raises.
  virtual bool Read(std::string_view v1 = {}, std::string_view v2 = {}, std::string_view v3 = {});
  bool Read(qv::data::DataSet& cds, std::string_view v1 = {}, std::string_view v2 = {}, std::string_view v3 = {});
  // The record of that key and, in the same request, the reads `filhos` queues (its lists, read by
  // the same key). True when the record was found. `juntos` false: no batch could be opened here (no
  // connection, or the caller's own is open), so the record was read as Read reads it, DepoisDoRead
  // included, and `filhos` was not run; true: DepoisDoRead was not run, the caller's lists stand for it.
  bool LeComFilhos(std::int64_t chave, const std::function<void()>& filhos, bool& juntos);
  bool BDToClientDataset(qv::data::DataSet& cds, bool pHabilitaControls = false);
  // One object of the actual class per row (through the class registry), each marked as read.
  void BDToList(TListaObjetos& lista);
  TListaObjetos BDToList();
  TListaObjetos BDToTObjectList() { return BDToList(); }
  bool BDToList(qv::data::DataSet& cds);

  // ---- datasets ----
  bool ClientDatasetToObjeto(const qv::data::DataSet& cds, bool pPreencheOld = false);
  static void ListToClientDataSet(const TListaObjetos& lista, qv::data::DataSet& cds);
  void ObjectToClientDataSet(qv::data::DataSet& cds) const;
  // Plain objects of this class with values and old values, one per row (empty for an empty
  // dataset); the dataset is freed.
  TListaObjetos ClientDataSetToList(std::unique_ptr<qv::data::DataSet> cds) const;
  void CriaCamposCDS(qv::data::DataSet& cds, bool Criatodos);
  // Caption, edit mask, display format and money flag of the mapped fields the dataset has.
  void AplicaApresentacao(qv::data::DataSet& cds) const;

  // ---- items ----
  void AddItem(std::shared_ptr<TClasseBase> item);
  void AddItemOld(std::shared_ptr<TClasseBase> item);
  TClasseBase* GetItens(int i) const;
  TClasseBase* GetItensOld(int i) const;
  int GetItensCount() const { return static_cast<int>(itens_.size()); }
  int GetItensOldCount() const { return static_cast<int>(itensOld_.size()); }
  void LimpaItens() { itens_.clear(); }
  // Drops the old items from this list only; other holders keep them.
  void LimpaItensOld() { itensOld_.clear(); }
  const TListaObjetos& Itens() const { return itens_; }
  const TListaObjetos& ItensOld() const { return itensOld_; }

  // ---- writes ----
  virtual void Insere(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {});
  virtual void Atualiza(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {});
  // `recebe` takes the key the server draws for the field when this record is next inserted, once
  // the batch is committed (a dataset row that shows the record's key); a key already set is not.
  void AoReceberChave(std::function<void(std::int64_t)> recebe, std::string_view campo = "CODIGO");
  // A statement of the calling thread's batch that names this record's key (a link row, a log row):
  // `partes` joined by the key. A key the server draws in the batch's own request is bound to it as
  // the record's INSERT binds it, so naming it costs no request of its own.
  void ExecutaComChave(const std::vector<std::string>& partes, std::string_view campo = "CODIGO") const;
  // The same for a read of what the batch writes, sent after its writes in its own request
  // (IGatewaySQL::ConsultaAposComite).
  void ConsultaAposComiteComChave(const std::vector<std::string>& partes, IDestinoSQL& destino,
                                  std::string_view campo = "CODIGO") const;
  // Soft delete (classes with EXCLUIDO) answers false; a delete answers true.
  virtual bool Apagar();
  virtual bool Valida();
  virtual void ValidaConteudoCampo(const TCampos& campo);
  // How the window the record is edited in names a field its save refuses (the caption of the box bound
  // to it, `campo` being the property); a field it names "" is named by its description.
  void NomesDosCampos(std::function<std::string(const std::string& campo)> nome) { nomeDoCampo_ = std::move(nome); }
  // Locks (true) or releases the record for other workstations. Locking is one conditional update
  // that also takes a lock older than the setting HORASBLOQUEIO of Conf/Sistema.ini (default 8
  // hours: its holder is taken for gone); when another workstation holds the record it raises
  // "Operação não permitida". A release frees only the lock this object took.
  void SetBloqueado(bool flag);
  bool Bloqueado() const { return bloqueado_; }
  // The server time of the record's lock as microseconds of its clock reading (0: not locked).
  std::int64_t MarcaBloqueio();
  // Takes over the lock seen with that mark, in one conditional update: false when the lock has
  // changed since (released, or taken again by anyone).
  bool AssumeBloqueio(std::int64_t marcaVista);
  // At start, after login: frees the locks this workstation noted in Log/classes.log and left
  // behind (a crash, a kill, a lost connection), each only while it is still the lock noted, then
  // clears the notes. Answers how many were freed.
  static int LiberaBloqueiosDaEstacao();
  static int HorasBloqueioVencido();
  // n keys of the class's table drawn now by the server (its key step, a request of its own); a save
  // needs none of them: Insere has the server draw its keys within the save's own request. For a key
  // a caller must know before it writes (a file named by it, rows written by hand).
  std::vector<std::int64_t> PegaFaixaGenerator(int n);
  // The same into `chaves`: at once or, inside a read batch, when the batch is answered (with other
  // reservations it shares one request).
  void PegaFaixaGenerator(int n, std::vector<std::int64_t>& chaves);
  // One key of the class's table drawn now (0 when none came).
  std::int64_t ChaveNova();

  // ---- hooks: an override calls the base first ----
  virtual void DepoisDoRead() {}
  virtual void AntesDeInserir();
  virtual void DepoisDeInserir() {}
  virtual void AntesDeAtualizar() {}
  virtual void DepoisDeAtualizar() {}
  virtual void AntesDeApagar() {}
  virtual void DepoisDeApagar() {}
  virtual void Aplicar() {}
  virtual void AntesDePesquisar();
  virtual void DepoisDePesquisar() {}
  virtual void Estornar() {}
  // "PROP=value" lines of the current or old values, for logs.
  virtual std::string ToString() const;
  virtual std::string OldToString() const;

  // ---- state ----
  std::vector<std::string>& Ferro() { return erros_; }
  std::vector<std::string>& Erro() { return erros_; }
  const std::vector<std::string>& Ferro() const { return erros_; }
  std::vector<std::string>& Log() { return log_; }
  bool CamposCarregados() const { return camposCarregados_; }
  bool Validada() const { return validada_; }
  bool ValorOldCarregado() const { return valorOldCarregado_; }
  bool CarregaSubClasses() const { return carregaSubClasses_; }
  int QtdeCamposPesquisa() const { return qtdeCamposPesquisa_; }
  const std::string& NomeGenerator() const { return nomeGenerator_; }
  const std::string& pCampoLigacaoMaster() const { return campoLigacaoMaster_; }
  const std::string& pCampoLigacaoItens() const { return campoLigacaoItens_; }
  void SetCamposCarregados(bool v) { camposCarregados_ = v; }
  void SetValidada(bool v) { validada_ = v; }
  void SetCarregaSubClasses(bool v) { carregaSubClasses_ = v; }
  void SetpCampoLigacaoMaster(std::string v) { campoLigacaoMaster_ = std::move(v); }
  void SetpCampoLigacaoItens(std::string v) { campoLigacaoItens_ = std::move(v); }

  // ---- answer rows, by position (IDestinoSQL) ----
  void InicioResposta(const std::vector<ColunaSQL>& colunas) override;
  void Linha(const std::vector<Variant>& valores) override;
  // Rows of the last answer poured into this object.
  int LinhasRecebidas() const { return linhasRecebidas_; }
  // Loads values (and old values) by position, converting to each field's type.
  void CarregaLinha(const std::vector<Variant>& valores, bool comOld);
  // Old values taken from another object (the matching loaded object).
  void CopiaValoresOld(const TClasseBase& origem);

  // Writes a list against the list as it was loaded, matching by class and CODIGO: a match is
  // updated (the loaded object's values become its old values), a new object inserted, a loaded
  // object without partner deleted. The statements join the calling thread's batch.
  static void SincronizaListas(const TListaObjetos& atuais, const TListaObjetos& carregados);

 private:
  // Clears the fields and, when a key value is given, filters the key fields by the values; true
  // for a read by key.
  bool PreparaLeitura(std::string_view v1, std::string_view v2, std::string_view v3);
  struct Juncoes;
  Juncoes PlanoJuncoes() const;
  std::string ColunaDoCampo(const TCampos& c, const Juncoes& j) const;
  std::string ColunaDoFiltro(const TFiltro& f, const Juncoes& j) const;
  std::vector<const TCampos*> CamposChave() const;
  // The key column that numbers the row: the first of the class's own table. A further key column
  // (a company's CFOP by the national one it overrides) is a value the record is given, not drawn.
  bool NumeraALinha(const TCampos& c) const;
  // The name a refusal of the field gives: the window's (NomesDosCampos), else its description.
  std::string NomeLido(const TCampos& c) const;
  std::string CondicaoChave() const;
  void GeraChaves();
  // The key of a field reserved for the batch, drawn now because someone reads it before the commit.
  void ResolveChaveReservada(const TCampos& c) const;
  void ValidaOuLanca();
  void SincronizaItens(std::string_view master, std::string_view itens);
  void CopiaLigacao(TClasseBase& item, std::string_view master, std::string_view itens) const;
  bool CampoProprioGravavel(const TCampos& c) const;
  bool AbreLoteProprio();
  void FechaLoteProprio(bool proprio);

  std::string nomeClasse_;
  const char* arquivo_ = "";
  std::string andar_;
  std::vector<TCampos> campos_;
  std::vector<TFiltro> filtros_;
  TListaObjetos itens_;
  TListaObjetos itensOld_;
  std::vector<std::string> erros_;
  std::function<std::string(const std::string&)> nomeDoCampo_;
  std::vector<std::string> log_;
  bool camposCarregados_ = false;
  bool validada_ = false;
  bool valorOldCarregado_ = false;
  bool bloqueado_ = false;
  std::int64_t marcaBloqueio_ = 0;
  bool carregaSubClasses_ = true;
  int qtdeCamposPesquisa_ = 2;
  std::string nomeGenerator_;
  std::string campoLigacaoMaster_;
  std::string campoLigacaoItens_;
  int linhasRecebidas_ = 0;
  std::vector<std::pair<std::string, std::function<void(std::int64_t)>>> aoReceberChave_;
  // Held by the key hand-backs of a batch: an object gone before the commit takes none.
  std::shared_ptr<int> vivo_ = std::make_shared<int>(0);
  // List targets of selects queued in the read batch; they must live until its commit.
  std::vector<std::unique_ptr<IDestinoSQL>> destinosPendentes_;
};

}  // namespace qv::core
