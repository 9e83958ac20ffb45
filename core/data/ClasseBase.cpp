// TClasseBase: what makes its objects. The constructor, and with it the class's table of virtuals, which
// names the reads, writes and field steps below; the lists a select brings, one object of the actual class
// per row; the generic object the registry falls back on; and, at start, the release of the locks this
// workstation left behind, which reads each class's lock column through an object of it.

#include "core/data/ClasseBase.h"

#include "core/base/Erros.h"
#include "core/data/AndaresRegistro.h"
#include "core/data/BloqueioNotas.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Mapeamento.h"
#include "core/data/RegistroClasses.h"
#include "platform/os/IniFile.h"

#include <charconv>

namespace qv::core {

namespace objetos_detail {

// The rows of a select, one object of the actual class each, marked as read. The objects are made for
// the record that reads them: the registry holds its maker's floor, not this file's.
class DestinoLista : public IDestinoSQL {
 public:
  DestinoLista(TListaObjetos& lista, std::string nomeClasse, const char* arquivo, std::string andar)
      : lista_(lista), nomeClasse_(std::move(nomeClasse)), arquivo_(arquivo), andar_(std::move(andar)) {}
  void InicioResposta(const std::vector<ColunaSQL>&) override {}
  void Linha(const std::vector<Variant>& valores) override {
    auto obj = TRegistroClasses::CriaOuGenericaPara(nomeClasse_, arquivo_, andar_);
    obj->CarregaLinha(valores, true);
    obj->SetCamposCarregados(true);
    lista_.push_back(std::shared_ptr<TClasseBase>(std::move(obj)));
  }

 private:
  TListaObjetos& lista_;
  std::string nomeClasse_;
  const char* arquivo_;
  std::string andar_;
};

}  // namespace objetos_detail

TClasseBase::TClasseBase(std::string_view nomeClasse, andares::OndeChamada onde)
    : nomeClasse_(nomeClasse), arquivo_(onde.file_name()), andar_(andares::AndarDoArquivo(arquivo_)) {
  // A plain record over an upper room's class would read its rows as that class's objects.
  TRegistroClasses::ConfereAndar(nomeClasse_, arquivo_, andar_);
  campos_ = Mapeamento().GetCamposClasse(nomeClasse);
  TProperty p = Mapeamento().GetGeneratorClasse(nomeClasse);
  qtdeCamposPesquisa_ = p.QtdeCamposFiltro;
  nomeGenerator_ = std::move(p.NomeGenerator);
}

TClasseBase::~TClasseBase() = default;

void TClasseBase::BDToList(TListaObjetos& lista) {
  AntesDePesquisar();
  IGatewaySQL& gw = GatewaySQL();
  auto destino = std::make_unique<objetos_detail::DestinoLista>(lista, nomeClasse_, arquivo_, andar_);
  gw.Consulta(MontaSelect(), DestinoSQL(static_cast<IDestinoSQL&>(*destino)), nomeClasse_);
  if (gw.EmTransacaoConsulta()) destinosPendentes_.push_back(std::move(destino));
  // The company filter comes back with the next search's AntesDePesquisar.
  LimpaFiltro();
  DepoisDePesquisar();
}

TListaObjetos TClasseBase::BDToList() {
  if (GatewaySQL().EmTransacaoConsulta())
    throw AppError("Erro Classe", "BDToList sem lista não pode entrar num lote de consultas");
  TListaObjetos lista;
  BDToList(lista);
  return lista;
}

TListaObjetos TClasseBase::ClientDataSetToList(std::unique_ptr<qv::data::DataSet> cds) const {
  TListaObjetos lista;
  if (!cds || !cds->Active()) return lista;
  for (cds->First(); !cds->Eof(); cds->Next()) {
    auto obj = std::make_shared<TClasseBase>(nomeClasse_);
    obj->ClientDatasetToObjeto(*cds, true);
    lista.push_back(std::move(obj));
  }
  return lista;
}

int TClasseBase::LiberaBloqueiosDaEstacao() {
  qv::os::IniFile ini(bloqueio_detail::Notas());
  int liberados = 0;
  bool mudou = false;
  for (const std::string& secao : ini.Sections()) {
    const std::string codigo = ini.ReadString(secao, "CODIGO");
    std::int64_t marca = 0;
    const std::string lida = ini.ReadString(secao, "TS_BLOQUEIO");
    std::from_chars(lida.data(), lida.data() + lida.size(), marca);
    if (codigo.empty() || codigo == "0") continue;
    // A note without the lock's time cannot tell this workstation's lock from a later one: it ages
    // out by the setting instead.
    if (marca > 0) {
      TClasseBase objeto(secao);
      auto chaves = objeto.CamposChave();
      if (bloqueio_detail::CampoBloqueio(objeto) && !chaves.empty()) {
        const TCampos& k = *chaves.front();
        try {
          GatewaySQL().Executa("UPDATE " + objeto.TabelaPropria() +
                                   " SET bloqueado = 'N', ts_bloqueio = null WHERE " + k.NomeBancoDados() + " = " +
                                   SqlLiteral(Variant(codigo), k.TipoCampo()) + " AND " +
                                   bloqueio_detail::DaMarca(marca),
                               secao);
        } catch (const std::exception&) {
          continue;  // the note stays for the next start
        }
        ++liberados;
      }
    }
    ini.WriteString(secao, "CODIGO", "0");
    ini.DeleteKey(secao, "TS_BLOQUEIO");
    mudou = true;
  }
  if (mudou) ini.Save();
  return liberados;
}

}  // namespace qv::core
