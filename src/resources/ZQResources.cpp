// The resources library holds only data files; this unit gives it a body.
int zqResourcesLinked = 1;
