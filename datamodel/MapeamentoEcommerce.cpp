// Mapping blocks of the e-commerce links: the platform ids of the groups, subgroups and products
// the company published. A subgroup's link has no company column: it follows its group.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

void MapeiaEcommerce(std::vector<TCampos>& t) {
  Classe(t, "TGrupoTray", "grupo_tray",
         {
             Def{"CODIGO", "Código Interno", "grt_cd_grupo_tray", ftInteger, 0, kChave},
             Int("CODEMPRESA", "Cod Empresa", "grt_cd_empresa", kReq),
             Int("CODIGOGRUPO", "Código Grupo", "grt_cd_grupo", kReq),
             Int("CODIGOTRAY", "Código Grupo Tray", "grt_cd_idtray", kReq),
         });

  Classe(t, "TSubGrupoTray", "subgrupo_tray",
         {
             ChaveDoBanco("sut_cd_subgrupo_tray"),
             Int("CODIGOGRUPO", "Código Grupo", "sut_cd_grupo", kReq),
             Int("CODIGOSUBGRUPO", "Código Sub Grupo", "sut_cd_subgrupo", kReq),
             Int("CODIGOTRAY", "Código Tray", "sut_cd_idtray", kReq),
             Int("CODIGOGRUPOTRAY", "Código Grupo Tray", "sut_cd_parent_id_tray", kReq),
         });

  Classe(t, "TProdutoTray", "produto_tray",
         {
             Def{"CODIGO", "Código interno", "prt_cd_produto_tray", ftInteger, 0, kChave},
             Int("CODEMPRESA", "Cod empresa", "prt_cd_empresa", kReq),
             Int("CODIGOPRODUTO", "Código Produto", "prt_cd_produto", kReq),
             Int("CODIGOTRAY", "Código Produto Tray", "prt_cd_idtray", kReq),
             Num("QUANTIDADETRAY", "Quantidade Produto Tray", "prt_vl_quantidade", kReq),
             Num("VALORVENDATRAY", "Valor Venda Produto Tray", "prt_vl_valorvenda", kReq),
         });
}

}  // namespace qv::datamodel::blocos
